// How soon the page is ready: from the start of navigation to the first
// question, and, for an address that gives a field, to the first finished map.
// Loads the page afresh (no cache) several times in headless Chromium from a
// local static server and prints the medians.
//
//   node web/bench/firstMap.mjs [SITE] [RUNS] ['#center=Orion&width=40']

import { resolve } from 'node:path';

import { launchBrowser, serveFolder } from '../tests/browser.mjs';

const site = resolve(process.argv[2] ?? 'build-web/site');
const runs = Number(process.argv[3] ?? 15);
const address = process.argv[4] ?? '';

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

const server = await serveFolder(site);
const browser = await launchBrowser();
const questions = [];
const maps = [];
try {
  for (let run = 0; run < runs; ++run) {
    const page = await browser.newPage(server.origin);
    await page.send('Network.enable');
    await page.send('Network.setCacheDisabled', { cacheDisabled: true });
    await page.goto(`/${address}`);
    const ready = address === '' ? 'NoctaPage.page.firstQuestionMs' : 'NoctaPage.page.firstMapMs';
    await page.waitFor(`${ready} !== null`, 10000);
    questions.push(await page.evaluate('NoctaPage.page.firstQuestionMs ?? NaN'));
    if (address !== '') maps.push(await page.evaluate('NoctaPage.page.firstMapMs'));
    await page.close();
  }
} finally {
  await browser.close();
  await server.close();
}
console.log(`runs: ${runs}, site: ${site}`);
if (address === '') console.log(`first question: median ${median(questions).toFixed(1)} ms (min ${Math.min(...questions).toFixed(1)}, max ${Math.max(...questions).toFixed(1)})`);
if (address !== '') console.log(`first map for ${address}: median ${median(maps).toFixed(1)} ms (min ${Math.min(...maps).toFixed(1)}, max ${Math.max(...maps).toFixed(1)}); target about 200 ms`);
