// What the page's tests share: where the built site and the native program
// are, the native program's maps to hold the page's against, and the page's
// own PNG decoder to compare pixels with.
//
// NOCTA_SITE names the built site (default build-web/site), NOCTA_BINARY the
// native program (default build-test/nocta).

import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

export const repository = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
export const site = resolve(process.env.NOCTA_SITE ?? join(repository, 'build-web/site'));
export const nativeBinary = resolve(process.env.NOCTA_BINARY ?? join(repository, 'build-test/nocta'));

// The native program in batch use, in the repository (whose NOCTA.DAT the site
// carries): its transcript and the maps it saved, in the order saved.
export function runNative(input, options = []) {
  const folder = mkdtempSync(join(tmpdir(), 'nocta-native-'));
  try {
    const run = spawnSync(nativeBinary, ['--display=none', '--no-sound', `--save-maps=${folder}`, ...options],
      { input, cwd: repository, encoding: 'utf8' });
    assert.equal(run.status, 0, run.stderr);
    const names = readdirSync(folder).sort();
    const read = (ending) => names.filter((name) => name.endsWith(ending)).map((name) => readFileSync(join(folder, name)));
    return { transcript: run.stdout, maps: read('.png'), charts: read('.svg') };
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// In the page: decodes PNG files (base64) with the browser's own decoder, and
// counts the pixels of the canvas or of an image.
export const decoderScript = `
  window.decodePng = async (base64) => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const image = await createImageBitmap(new Blob([bytes], { type: 'image/png' }),
      { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    return context.getImageData(0, 0, image.width, image.height);
  };
  // Pixels of b that differ from a, or the size of b when it is not a's.
  window.differentPixels = (a, b) => {
    if (a.width !== b.width || a.height !== b.height) return 'size ' + b.width + ' x ' + b.height;
    let count = 0;
    for (let i = 0; i < a.data.length; i += 4) {
      if (a.data[i] !== b.data[i] || a.data[i + 1] !== b.data[i + 1] || a.data[i + 2] !== b.data[i + 2]) ++count;
    }
    return count;
  };
  window.canvasImage = () => document.getElementById('screen').getContext('2d').getImageData(0, 0, 640, 350);
  window.litPixels = () => {
    const data = window.canvasImage().data;
    let count = 0;
    for (let i = 0; i < data.length; i += 4) if (data[i] || data[i + 1] || data[i + 2]) ++count;
    return count;
  };
`;

// Pixels of the page's canvas that differ from a PNG file (once decoderScript ran in it).
export function canvasDifference(page, png) {
  return page.evaluate(`(async () =>
    differentPixels(canvasImage(), await decodePng(${JSON.stringify(png.toString('base64'))})))()`);
}
