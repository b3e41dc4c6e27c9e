// How soon the page is ready: from the start of navigation to the first
// question, and, for an address that gives a field, to the first finished map.
// Loads the page several times in headless Chromium from a local static server
// and prints the medians.
//
// network (the default): every load a first visit, from an origin of its own
// with the browser's cache off; also the first download, gzipped: what was
// fetched before the first map (or question), and the whole visit with what
// the service worker fetched after it to keep the page.
// worker: every load after a first visit, from the service worker's files.
//
//   node web/bench/firstMap.mjs [SITE] [RUNS] ['#center=Orion&width=40'] [network|worker]

import { readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';

import { launchBrowser, serveFolder } from '../tests/browser.mjs';

const site = resolve(process.argv[2] ?? 'build-web/site');
const runs = Number(process.argv[3] ?? 15);
const address = process.argv[4] ?? '';
const servedBy = process.argv[5] ?? 'network';
if (!['network', 'worker'].includes(servedBy)) throw new Error(`served by network or worker, not ${servedBy}`);

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};
const gzipped = new Map();
// The gzipped size of the site's file at path, as a server that compresses would send it.
function gzippedSize(path) {
  const name = path === '/' ? 'index.html' : path.slice(1);
  if (!gzipped.has(name)) gzipped.set(name, gzipSync(readFileSync(join(site, name)), { level: 9 }).length);
  return gzipped.get(name);
}
const kilobytes = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;

const ready = address === '' ? 'NoctaPage.page.firstQuestionMs' : 'NoctaPage.page.firstMapMs';
const browser = await launchBrowser();
const questions = [];
const maps = [];
const before = [];
const visits = [];
let shared = null;
try {
  if (servedBy === 'worker') {
    shared = await serveFolder(site);
    const page = await browser.newPage(shared.origin);
    await page.goto(`/${address}`);
    await page.waitFor(`${ready} !== null && navigator.serviceWorker.controller !== null`, 10000);
    await page.close();
  }
  for (let run = 0; run < runs; ++run) {
    const server = shared ?? await serveFolder(site);
    const page = await browser.newPage(server.origin);
    await page.send('Network.enable');
    await page.send('Network.setCacheDisabled', { cacheDisabled: true });
    await page.goto(`/${address}`);
    await page.waitFor(`${ready} !== null`, 10000);
    questions.push(await page.evaluate('NoctaPage.page.firstQuestionMs ?? NaN'));
    if (address !== '') maps.push(await page.evaluate('NoctaPage.page.firstMapMs'));
    if (servedBy === 'network') {
      // Every fetch that started before the first map (or question), by its path.
      const fetched = await page.evaluate(`[performance.getEntriesByType('navigation')[0],
        ...performance.getEntriesByType('resource')].filter((entry) => entry.startTime <= ${ready})
        .map((entry) => new URL(entry.name).pathname)`);
      before.push(fetched.reduce((sum, path) => sum + gzippedSize(path), 0));
      await page.waitFor('navigator.serviceWorker.controller !== null', 10000);
      visits.push(server.requests.reduce((sum, path) => sum + gzippedSize(path), 0));
    }
    await page.close();
    if (shared === null) await server.close();
  }
} finally {
  await browser.close();
  await shared?.close();
}
const range = (values) => `median ${median(values).toFixed(1)} ms (min ${Math.min(...values).toFixed(1)}, max ${Math.max(...values).toFixed(1)})`;
console.log(`runs: ${runs}, site: ${site}, served by the ${servedBy}`);
if (address === '') console.log(`first question: ${range(questions)}`);
if (address !== '') console.log(`first map for ${address}: ${range(maps)}; target at most 60 ms`);
if (servedBy === 'network') {
  console.log(`first download, gzipped: ${kilobytes(median(before))} before the first ${address === '' ? 'question' : 'map'}, ` +
    `${kilobytes(median(visits))} with what the service worker fetched after it`);
}
