// How soon a move is seen in the page: from an arrow key's keydown to the
// moved map finished on the canvas (the chart tells the page once the canvas
// holds it), Right and Left in turn, in headless Chromium from a local static
// server. Prints the median and quartiles.
//
//   node web/bench/keyMove.mjs [SITE] [PRESSES]

import { resolve } from 'node:path';

import { launchBrowser, serveFolder } from '../tests/browser.mjs';

const site = resolve(process.argv[2] ?? 'build-web/site');
const presses = Number(process.argv[3] ?? 60);
const gapMs = 30;  // between presses, so that each is a map of its own

const server = await serveFolder(site);
const browser = await launchBrowser();
try {
  const page = await browser.newPage(server.origin);
  await page.send('Emulation.setDeviceMetricsOverride', { width: 1024, height: 800, deviceScaleFactor: 1, mobile: false });
  await page.goto('/#date=1990-03-21&ra=5.5&dec=0&width=60');
  await page.waitFor('NoctaPage.page.mapsFinished >= 1', 20000);
  await page.evaluate(`(() => {
    window.moveTimes = [];
    let pressed = 0;
    document.addEventListener('keydown', () => { pressed = performance.now(); }, true);
    const finished = NoctaPage.mapFinished;
    NoctaPage.mapFinished = (...values) => {
      const result = finished(...values);
      window.moveTimes.push(performance.now() - pressed);
      return result;
    };
  })()`);
  for (let press = 0; press < presses; ++press) {
    await page.press(press % 2 === 0 ? 'ArrowRight' : 'ArrowLeft');
    await page.waitFor(`window.moveTimes.length >= ${press + 1}`);
    await new Promise((resolve) => setTimeout(resolve, gapMs));
  }
  const times = (await page.evaluate('window.moveTimes')).sort((a, b) => a - b);
  const at = (share) => times[Math.floor(share * (times.length - 1))];
  console.log(`page: arrow key to the moved map on the canvas: ${at(0.5).toFixed(2)} ms ` +
              `(quartiles ${at(0.25).toFixed(2)}–${at(0.75).toFixed(2)} ms, ${times.length} presses; target ≤ 16 ms)`);
} finally {
  await browser.close();
  await server.close();
}
