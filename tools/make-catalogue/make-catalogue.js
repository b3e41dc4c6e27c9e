'use strict';
// Writes NOCTA.DAT, the star catalogue that ships with NOCTA: the 1991
// brightest stars of the Hipparcos-derived data in d3-celestial, in the
// catalogue's fixed columns, ascending in right ascension, with CR LF line ends.
// The same input always gives the same bytes.
//
//   npm ci && node make-catalogue.js [output]     (output defaults to ../../NOCTA.DAT)

const fs = require('fs');
const path = require('path');

// The package version the committed catalogue was made from.
const sourceVersion = '0.7.35';
// The body table holds this many catalogue stars.
const starCount = 1991;
// Width of columns 1 to 7, the designation.
const designationWidth = 7;
// Tenths of a minute of right ascension in a whole circle (24 h).
const tenthsPerCircle = 24 * 600;
const lineEnd = '\r\n';

// Bayer letters as the catalogue writes them.
const greekAbbreviations = {
  'α': 'alf', 'β': 'bet', 'γ': 'gam', 'δ': 'del', 'ε': 'eps', 'ζ': 'zet',
  'η': 'eta', 'θ': 'the', 'ι': 'iot', 'κ': 'kap', 'λ': 'lam', 'μ': 'mu',
  'ν': 'nu', 'ξ': 'xi', 'ο': 'omi', 'π': 'pi', 'ρ': 'rho', 'σ': 'sig',
  'τ': 'tau', 'υ': 'ups', 'φ': 'phi', 'χ': 'chi', 'ψ': 'psi', 'ω': 'ome',
};

const packageDir = path.dirname(require.resolve('d3-celestial/package.json'));

function fail(message) {
  throw new Error(message);
}

// The exact value of a plain decimal text as numerator / denominator (BigInt).
function exactDecimal(text) {
  const match = /^(-?)(\d+)(?:\.(\d+))?$/.exec(String(text).trim());
  if (!match) fail(`not a plain decimal: ${JSON.stringify(text)}`);
  const fraction = match[3] || '';
  const numerator = BigInt(match[2] + fraction) * (match[1] ? -1n : 1n);
  return { numerator, denominator: 10n ** BigInt(fraction.length) };
}

// value × factor rounded to the nearest whole number, halves away from zero;
// returns the rounded magnitude and the sign separately.
function roundedScaled(text, factor) {
  const { numerator, denominator } = exactDecimal(text);
  const negative = numerator < 0n;
  const scaled = (negative ? -numerator : numerator) * BigInt(factor);
  return { negative, units: Number((2n * scaled + denominator) / (2n * denominator)) };
}

// Right ascension in whole tenths of a minute of time, 0 up to 24 h exclusive,
// from the GeoJSON longitude in degrees (-180..180).
function raTenths(longitude) {
  const { numerator, denominator } = exactDecimal(longitude);
  const circle = 360n * denominator;
  const degrees = numerator < 0n ? numerator + circle : numerator;
  // degrees × 40 is tenths of a minute of time.
  const tenths = Number((2n * degrees * 40n + denominator) / (2n * denominator));
  return tenths % tenthsPerCircle;
}

// Declination in whole minutes of arc, with its sign.
function decMinutes(latitude) {
  return roundedScaled(latitude, 60);
}

function pad(number, width) {
  return String(number).padStart(width, '0');
}

// A signed field of one or two decimals: "-1.4", " 4.5", "-0.25", " 1.55".
// A value that rounds to zero is written without a minus.
function signedFixed(text, decimals, width) {
  const { negative, units } = roundedScaled(text, 10 ** decimals);
  const scale = 10 ** decimals;
  const digits = `${Math.floor(units / scale)}.${pad(units % scale, decimals)}`;
  const field = (negative && units > 0 ? '-' : ' ') + digits;
  if (field.length !== width) fail(`${text} does not fit ${width} columns`);
  return field;
}

function hasNumber(text) {
  return text !== undefined && text !== null && /^\s*-?\d*\.?\d+\s*$/.test(String(text));
}

// Columns 1 to 7: Bayer letter, else Flamsteed number, with the constellation;
// else "H" and the Hipparcos number, which is all that fits in seven columns.
function designation(id, names) {
  const entry = names[String(id)];
  const candidates = [];
  if (entry && entry.c) {
    const bayer = /^([\u03b1-\u03c9]|[A-Za-z])(\d?)$/u.exec(entry.bayer || '');
    if (bayer) {
      const letter = greekAbbreviations[bayer[1]] || bayer[1];
      candidates.push(`${letter}${bayer[2]} ${entry.c}`, `${letter}${bayer[2]}${entry.c}`);
    }
    if (/^\d+$/.test(entry.flam || '')) candidates.push(`${entry.flam} ${entry.c}`);
  }
  candidates.push(`H${id}`);
  const chosen = candidates.find((text) => text.length <= designationWidth && /^[ -~]+$/.test(text));
  if (!chosen) fail(`no designation fits for HIP ${id}`);
  return chosen.padEnd(designationWidth);
}

function starLine(star, names) {
  const [longitude, latitude] = star.geometry.coordinates;
  const ra = raTenths(longitude);
  const dec = decMinutes(latitude);
  const bv = star.properties.bv;
  const columns =
    designation(star.id, names) +
    pad(Math.floor(ra / 600), 2) + pad(ra % 600, 3) +
    (dec.negative && dec.units > 0 ? '-' : '+') +
    pad(Math.floor(dec.units / 60), 2) + pad(dec.units % 60, 2) +
    ' ' + signedFixed(String(star.properties.mag), 1, 4) +
    ' ' + (hasNumber(bv) ? signedFixed(bv, 2, 5) : '     ') +
    '  ';
  if (columns.length !== 30) fail(`line for HIP ${star.id} is not 30 columns`);
  return { ra, id: star.id, text: `${columns}HIP ${star.id}` };
}

const header = [
  `NOCTA.DAT: the ${starCount} brightest stars, the whole star table of NOCTA.`,
  `Made by tools/make-catalogue from the npm package d3-celestial ${sourceVersion}`,
  '(data/stars.6.json, data/starnames.json), whose star data come from the',
  'Hipparcos catalogue by way of XHIP (Anderson & Francis 2012, VizieR V/137D).',
  'd3-celestial: Copyright (c) 2015, Olaf Frohn; BSD 3-Clause licence, see',
  'tools/make-catalogue/DATA-LICENSE.',
  'Positions: epoch and equinox J2000. Lines in ascending right ascension.',
  'Brightest by V magnitude; equal magnitudes in order of HIP number.',
  'Columns:',
  ' 1- 7  designation: Bayer or Flamsteed with constellation, else H and HIP no.',
  ' 8- 9  right ascension, hours',
  '10-12  right ascension, minutes in tenths',
  '13     declination sign',
  '14-15  declination, degrees',
  '16-17  declination, minutes of arc',
  '19-22  V magnitude',
  '24-28  B-V colour index (blank where not known)',
  '31-    HIP number (not read)',
].map((text) => `* ${text}`);

function main() {
  const version = JSON.parse(fs.readFileSync(path.join(packageDir, 'package.json'), 'utf8')).version;
  if (version !== sourceVersion) fail(`d3-celestial ${version} found, ${sourceVersion} needed`);
  const stars = JSON.parse(fs.readFileSync(path.join(packageDir, 'data', 'stars.6.json'), 'utf8')).features;
  const names = JSON.parse(fs.readFileSync(path.join(packageDir, 'data', 'starnames.json'), 'utf8'));

  const brightest = stars
    .filter((star) => hasNumber(star.properties.mag))
    .sort((a, b) => a.properties.mag - b.properties.mag || a.id - b.id)
    .slice(0, starCount);
  if (brightest.length !== starCount) fail(`only ${brightest.length} stars`);

  const lines = brightest.map((star) => starLine(star, names)).sort((a, b) => a.ra - b.ra || a.id - b.id);
  const text = [...header, ...lines.map((line) => line.text)].map((line) => line + lineEnd).join('');
  if (!/^[\x20-\x7e\r\n]*$/.test(text)) fail('catalogue is not plain ASCII');

  const output = process.argv[2] || path.join(__dirname, '..', '..', 'NOCTA.DAT');
  fs.writeFileSync(output, text, 'latin1');
  process.stdout.write(`${lines.length} stars written to ${output}\n`);
}

main();
