// Saving the map shown: its PNG, the larger picture, the vector chart and
// its list (part of the page, see page-state.js).

(() => {
  const statusElement = NoctaParts.statusElement;
  const finished = NoctaParts.finished;
  const screenWidth = NoctaParts.screenWidth;
  const screenHeight = NoctaParts.screenHeight;

  // Pixel proportions of the screen on its 4:3 monitor, as PNG pixels per unit
  // across and down: each pixel is 48/35 times as tall as it is wide.
  const physAcross = 48;
  const physDown = 35;

  const crcTable = (() => {
    const table = new Uint32Array(256);
    for (let n = 0; n < 256; ++n) {
      let c = n;
      for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
      table[n] = c >>> 0;
    }
    return table;
  })();
  function crc32(bytes) {
    let c = 0xffffffff;
    for (const byte of bytes) c = crcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  }
  function chunk(type, data) {
    const out = new Uint8Array(12 + data.length);
    const view = new DataView(out.buffer);
    view.setUint32(0, data.length);
    for (let i = 0; i < 4; ++i) out[4 + i] = type.charCodeAt(i);
    out.set(data, 8);
    view.setUint32(8 + data.length, crc32(out.subarray(4, 8 + data.length)));
    return out;
  }
  function uint32s(...values) {
    const out = new Uint8Array(4 * values.length);
    values.forEach((value, i) => new DataView(out.buffer).setUint32(4 * i, value));
    return out;
  }

  // A picture as a 16-colour PNG: colour numbers as palette indices, two to a
  // byte, the palette in the displayed colours, and the screen's pixel shape
  // in pHYs when it has it; the browser's deflate packs it.
  async function picturePng(picture) {
    const rowBytes = Math.ceil(picture.width / 2);
    const raw = new Uint8Array(picture.height * (rowBytes + 1));
    let at = 0;
    for (let y = 0; y < picture.height; ++y) {
      raw[at++] = 0;  // no filter
      const row = y * picture.width;
      for (let x = 0; x < picture.width; x += 2) {
        const right = x + 1 < picture.width ? picture.pixels[row + x + 1] & 15 : 0;
        raw[at++] = ((picture.pixels[row + x] & 15) << 4) | right;
      }
    }
    const packed = await new Response(new Blob([raw]).stream().pipeThrough(new CompressionStream('deflate'))).arrayBuffer();
    const header = new Uint8Array(13);
    header.set(uint32s(picture.width, picture.height));
    header.set([4, 3, 0, 0, 0], 8);  // 4 bits, palette, deflate, adaptive filters, not interlaced
    const parts = [new Uint8Array([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', header), chunk('PLTE', picture.rgb)];
    if (picture.phys) parts.push(chunk('pHYs', new Uint8Array([...uint32s(physAcross, physDown), 0])));
    parts.push(chunk('IDAT', new Uint8Array(packed)), chunk('IEND', new Uint8Array(0)));
    return new Blob(parts, { type: 'image/png' });
  }
  // The exact screen, one PNG pixel per screen pixel, as --save-maps writes it.
  const exactPng = (map) => picturePng({ pixels: map.pixels, width: screenWidth, height: screenHeight, rgb: map.rgb, phys: true });

  function download(blob, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  const savePngButton = document.getElementById('save-png');
  const saveSquareButton = document.getElementById('save-square');
  const saveListButton = document.getElementById('save-list');
  saveListButton.addEventListener('click', () => {
    if (finished.map === null || finished.map.list === '') return;
    const tabs = finished.map.list.includes('\t');
    download(new Blob([finished.map.list], { type: tabs ? 'text/tab-separated-values' : 'text/plain' }),
      `${finished.map.name}.${tabs ? 'tsv' : 'txt'}`);
  });
  savePngButton.addEventListener('click', async () => {
    if (finished.map !== null) download(await exactPng(finished.map), `${finished.map.name}.png`);
  });
  // Square pixels at the monitor's shape, as --save-scale draws them (with the
  // address's scale, caption and paper), and the vector chart of --save-svg.
  saveSquareButton.addEventListener('click', async () => {
    if (finished.map !== null && finished.map.square) download(await picturePng(finished.map.square), `${finished.map.name}-square.png`);
  });
  const saveSvgButton = document.getElementById('save-svg');
  saveSvgButton.addEventListener('click', () => {
    if (finished.map !== null && finished.map.svg) download(new Blob([finished.map.svg], { type: 'image/svg+xml' }), `${finished.map.name}.svg`);
  });

  // The forms come once the map is shown, just after it is finished.
  function mapForms(square, svg) {
    if (finished.map === null) return;
    finished.map.square = square;
    finished.map.svg = svg;
    saveSquareButton.disabled = false;
    saveSvgButton.disabled = false;
  }

  // The larger picture and the vector chart of the map on the screen could
  // not be made: the browser gave no more memory. The map itself stays.
  function mapFormsOutOfMemory() {
    if (finished.map === null) return;
    finished.map.formsProblem = 'out of memory';
    saveSquareButton.disabled = true;
    saveSvgButton.disabled = true;
    statusElement.textContent = 'The larger picture and the vector chart of this map could not be made: '
      + 'the browser would give no more memory.';
  }

  Object.assign(NoctaParts, {
    exactPng, savePngButton, saveSquareButton, saveListButton, saveSvgButton, mapForms, mapFormsOutOfMemory,
  });
})();
