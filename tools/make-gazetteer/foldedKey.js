'use strict';
// The comparison key of a name, as the program makes it (names/foldedKey.cpp):
// ASCII letters in lower case and digits; the Latin letters with diacritics as
// their plain letters; the marks that are no letters left out; every other
// character as its UTF-8 bytes. Keys are strings of bytes (one character a
// byte), so that they sort as the program compares them.
//
//   node foldedKey.js     prints the program's table of folded letters

// The letters that have no canonical decomposition into a plain letter, and
// the ones to type for them.
const specialLetters = {
  'Æ': 'ae', 'æ': 'ae', 'Ð': 'd', 'ð': 'd', 'Ø': 'o', 'ø': 'o', 'Þ': 'th', 'þ': 'th', 'ß': 'ss', 'ẞ': 'ss',
  'Đ': 'd', 'đ': 'd', 'Ħ': 'h', 'ħ': 'h', 'ı': 'i', 'Ĳ': 'ij', 'ĳ': 'ij', 'ĸ': 'k', 'Ŀ': 'l', 'ŀ': 'l',
  'Ł': 'l', 'ł': 'l', 'ŉ': 'n', 'Ŋ': 'n', 'ŋ': 'n', 'Œ': 'oe', 'œ': 'oe', 'Ŧ': 't', 'ŧ': 't', 'ſ': 's',
  'ƀ': 'b', 'Ɓ': 'b', 'Ƈ': 'c', 'ƈ': 'c', 'Ɗ': 'd', 'Ǝ': 'e', 'Ə': 'e', 'ǝ': 'e', 'ə': 'e', 'Ƒ': 'f',
  'ƒ': 'f', 'Ɠ': 'g', 'Ɨ': 'i', 'Ƙ': 'k', 'ƙ': 'k', 'ƚ': 'l', 'Ɲ': 'n', 'ƞ': 'n', 'Ɵ': 'o', 'Ƥ': 'p',
  'ƥ': 'p', 'ƫ': 't', 'Ƭ': 't', 'ƭ': 't', 'Ʈ': 't', 'Ʋ': 'v', 'Ƴ': 'y', 'ƴ': 'y', 'Ƶ': 'z', 'ƶ': 'z',
  'Ǆ': 'dz', 'ǅ': 'dz', 'ǆ': 'dz', 'Ǉ': 'lj', 'ǈ': 'lj', 'ǉ': 'lj', 'Ǌ': 'nj', 'ǋ': 'nj', 'ǌ': 'nj',
  'Ǳ': 'dz', 'ǲ': 'dz', 'ǳ': 'dz', 'Ǣ': 'ae', 'ǣ': 'ae', 'Ǥ': 'g', 'ǥ': 'g', 'Ǽ': 'ae', 'ǽ': 'ae',
  'Ǿ': 'o', 'ǿ': 'o', 'Ȥ': 'z', 'ȥ': 'z', 'ȴ': 'l', 'ȵ': 'n', 'ȶ': 't', 'ȷ': 'j', 'Ⱥ': 'a', 'Ȼ': 'c',
  'ȼ': 'c', 'Ƚ': 'l', 'Ⱦ': 't', 'ȿ': 's', 'ɀ': 'z', 'Ƀ': 'b', 'Ʉ': 'u', 'Ɇ': 'e', 'ɇ': 'e', 'Ɉ': 'j',
  'ɉ': 'j', 'Ɍ': 'r', 'ɍ': 'r', 'Ɏ': 'y', 'ɏ': 'y', 'ẚ': 'a', 'ẜ': 's', 'ẝ': 's', 'ẟ': 'd', 'Ỻ': 'll',
  'ỻ': 'll', 'Ỽ': 'v', 'ỽ': 'v', 'Ỿ': 'y', 'ỿ': 'y',
};
// The blocks of Latin letters with diacritics.
const letterBlocks = [[0x00c0, 0x024f], [0x1e00, 0x1eff]];
// Marks that carry no letter: the blank without a break and the Latin-1
// signs, the multiplication and division signs, the modifier letters and
// combining accents, the dashes, quotation marks and primes.
const unletteredBlocks = [[0x00a0, 0x00bf], [0x00d7, 0x00d7], [0x00f7, 0x00f7], [0x02b0, 0x036f], [0x2000, 0x206f]];

const inBlocks = (blocks, code) => blocks.some(([first, last]) => code >= first && code <= last);

// The plain letters for a letter with diacritics, or null.
function foldedLetters(code) {
  if (!inBlocks(letterBlocks, code)) return null;
  const letter = String.fromCodePoint(code);
  if (specialLetters[letter]) return specialLetters[letter];
  const base = letter.normalize('NFD').replace(/[\u0300-\u036f]/g, '');
  return /^[A-Za-z]+$/.test(base) ? base.toLowerCase() : null;
}

function foldedKey(name) {
  let key = '';
  for (const character of name) {
    const code = character.codePointAt(0);
    if (code < 0x80) {
      if (/[A-Za-z0-9]/.test(character)) key += character.toLowerCase();
    } else if (foldedLetters(code) !== null) {
      key += foldedLetters(code);
    } else if (!inBlocks(unletteredBlocks, code)) {
      key += Buffer.from(character, 'utf8').toString('latin1');
    }
  }
  return key;
}

// The rows of the table in names/foldedKey.cpp, six a line.
function cxxTable() {
  const entries = [];
  for (const [first, last] of letterBlocks) {
    for (let code = first; code <= last; ++code) {
      const letters = foldedLetters(code);
      if (letters !== null) entries.push(`{0x${code.toString(16).toUpperCase().padStart(4, '0')}, "${letters}"}`);
    }
  }
  const rows = [];
  for (let i = 0; i < entries.length; i += 6) rows.push(`    ${entries.slice(i, i + 6).join(', ')},`);
  return rows.join('\n');
}

module.exports = { foldedKey };

if (require.main === module) process.stdout.write(`${cxxTable()}\n`);
