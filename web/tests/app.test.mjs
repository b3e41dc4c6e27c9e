// The page as an app, in headless Chromium: the precise model as the native
// program's --precise draws it, the page without the network after one visit,
// a new version on the next visit, the browser's offer to install it, and a
// phone's screen.
//
//   node --test web/tests/app.test.mjs   (after scripts/build-web.sh and a native build)
// NOCTA_SITE and NOCTA_BINARY as for page.test.mjs; NOCTA_SCREENSHOTS names a
// folder for the screenshots at a phone's sizes, to look at.

import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { cpSync, existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { after, afterEach, before, describe, test } from 'node:test';

import { launchBrowser, serveFolder } from './browser.mjs';
import { canvasDifference, decoderScript, nativeBinary, repository, runNative, site } from './native.mjs';

const screenshots = process.env.NOCTA_SCREENSHOTS;

// What a visit with the defaults needs, which the service worker keeps at once;
// the precise program and the motions only once a visit fetched them,
const preciseFiles = ['nocta-precise.js', 'nocta-precise.wasm', 'MOTIONS.DAT'];
// and each data file that an option asks for.
const firstData = ['NOCTA.DAT', 'CONSTELLATIONS.DAT', 'FIGURES.DAT'];
// The gazetteer's licence waits with the gazetteer.
const lateFiles = [...preciseFiles, 'PLACES-LICENSE.txt',
  ...readdirSync(site).filter((name) => name.endsWith('.DAT') && !firstData.includes(name))];
const siteFiles = () => readdirSync(site).filter((name) => name !== 'sw.js');
const shellFiles = () => siteFiles().filter((name) => !lateFiles.includes(name));

// The native program in batch use: the maps it saved.
const nativeMaps = (input, options = []) => runNative(input, options).maps;

let browser;
let page;
const sites = [];

// A copy of the site served on a port of its own: an origin whose service
// worker and caches start empty.
async function freshSite() {
  const folder = mkdtempSync(join(tmpdir(), 'nocta-site-'));
  cpSync(site, folder, { recursive: true });
  const server = await serveFolder(folder);
  sites.push({ folder, server });
  return { folder, server };
}

async function open(server, path, metrics = { width: 1024, height: 800, deviceScaleFactor: 1, mobile: false }) {
  page = await browser.newPage(server.origin);
  await page.send('Emulation.setDeviceMetricsOverride', metrics);
  await page.send('Network.enable');
  if (server.down) await cutOff(page);
  await page.goto(path);
  await page.evaluate(decoderScript);
  return page;
}

// The page's network as DevTools cuts it off.
const cutOff = (tab) => tab.send('Network.emulateNetworkConditions',
  { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });

// Ends the tab, asserting that it logged no errors and asked for nothing elsewhere.
async function closePage(expectedErrors = []) {
  const { errors, foreignRequests } = page;
  await page.close();
  page = undefined;
  assert.equal(errors.length, expectedErrors.length, errors.join('\n'));
  errors.forEach((error, index) => assert.match(error, expectedErrors[index]));
  assert.deepEqual(foreignRequests, []);
}

const canvasAgainst = (png) => canvasDifference(page, png);
const waitForMaps = (count, timeoutMs = 10000) => page.waitFor(`NoctaPage.page.mapsFinished >= ${count}`, timeoutMs);
const waitForWorker = () => page.waitFor('navigator.serviceWorker.controller !== null', 10000);
// The tab loaded anew: its new page's script has run and drawn a first map.
async function reloaded(ready = 'NoctaPage.page.mapsFinished >= 1') {
  await page.evaluate('window.before = true; location.reload()');
  await page.waitFor(`window.before === undefined && typeof NoctaPage === 'object' && ${ready}`);
  await page.evaluate(decoderScript);
}
// The names of the site's files in the page's caches, by cache.
const keptFiles = () => page.evaluate(`(async () => {
  const kept = {};
  for (const name of await caches.keys()) {
    kept[name] = (await (await caches.open(name)).keys()).map((request) => new URL(request.url).pathname.slice(1)).sort();
  }
  return kept;
})()`);

describe('NOCTA as an app', () => {
  before(async () => {
    assert.ok(existsSync(join(site, 'nocta-precise.wasm')), `no web build in ${site}: run scripts/build-web.sh`);
    assert.ok(existsSync(nativeBinary), `no native program at ${nativeBinary}`);
    browser = await launchBrowser();
  });
  after(async () => {
    await browser?.close();
    for (const { folder, server } of sites) {
      await server.close();
      rmSync(folder, { recursive: true, force: true });
    }
  });
  afterEach(async () => {
    if (page !== undefined) await closePage();
  });

  test('#precise draws the native --precise maps for eight dates from 1900 to 2100, pixel for pixel', async () => {
    const maps = [
      '1/1/1900\n0\n0\n90\n', '6/15/1930\n6\n20\n60\n', '3/5/1955\n12\n-30\n120\n', '7/4/1976\n18.5\n-60\n40\n',
      '2/29/2000\n5.5\n0\n90\n', '10/10/2025\n21\n45\n180\n', '12/31/2060\n3\n89\n30\n', '6/15/2100\n9\n-10\n360\n',
    ];
    const input = `n\nn\n${maps.join('N\n')}q\n`;
    const native = nativeMaps(input, ['--precise']);
    assert.equal(native.length, maps.length);
    const { server } = await freshSite();
    await open(server, '/#precise');
    await page.click('#sound');  // muted: no tones to wait for
    await page.type('n\nn\n');
    const written = [];
    for (const [index, answers] of maps.entries()) {
      if (index > 0) await page.type('N');
      await page.type(answers);
      await waitForMaps(index + 1);
      assert.equal(await canvasAgainst(native[index]), 0, `map ${index + 1}: ${JSON.stringify(answers)}`);
      written.push(await page.evaluate('location.hash'));
    }
    // Not the 1980 model's maps: the precise model moved what it draws.
    const model1980 = nativeMaps(input);
    assert.ok(!native.every((png, index) => png.equals(model1980[index])), 'the precise maps differ from the 1980 model\'s');
    assert.ok(server.requests.includes('/nocta-precise.wasm') && server.requests.includes('/MOTIONS.DAT'));
    assert.ok(!page.requests.some((url) => url.endsWith('/nocta.wasm')), 'the page does not fetch the default program');
    await waitForWorker();
    await closePage();

    // The address of a dialogue's map keeps the model, and draws it again,
    // also with the network cut after that first visit.
    assert.equal(written[7], '#date=2100-06-15&ra=9&dec=-10&width=360&no-frame&precise');
    server.down = true;
    await open(server, `/${written[7]}`);
    await waitForMaps(1);
    assert.equal(await canvasAgainst(native[7]), 0);
  });

  test('an address with precise draws its first map at once, and the option shortened loads the precise program too', async () => {
    const { server } = await freshSite();
    for (const [address, options] of [
      ['#center=Orion&date=2026-12-22&labels&figures&precise', ['--center=Orion', '--date=2026-12-22', '--labels', '--figures', '--precise']],
      ['#prec&center=Sirius&date=1950-06-01&time=03:00', ['--precise', '--center=Sirius', '--date=1950-06-01', '--time=03:00']],
    ]) {
      const native = nativeMaps('', options);
      await open(server, `/${address}`);
      // The default program, told of the shortened option, loads the page again with the other one.
      await page.waitFor("typeof noctaPreciseBuild === 'boolean' && NoctaPage.page.mapsFinished >= 1");
      await page.evaluate(decoderScript);
      assert.equal(await canvasAgainst(native[0]), 0, address);
      await closePage();
    }

    // Without the stars' motions the stars keep still, and the page says why, after the banner.
    const { folder, server: bare } = await freshSite();
    rmSync(join(folder, 'MOTIONS.DAT'));
    await open(bare, '/#center=Orion&date=2026-12-22&precise');
    await waitForMaps(1);
    assert.match(await page.evaluate("document.getElementById('console').textContent"),
      /\nData for 1991 stars loaded\.\n\nnocta: precise: the stars are drawn without their own motions: MOTIONS\.DAT: the server answered 404 Not Found\n/);
    await closePage([/404/]);
  });

  test('tonight and the events from the address: the native report as the page\'s text, from the precise program', async () => {
    const { server } = await freshSite();
    for (const [address, options] of [
      ['#place=Berlin&tonight&date=2027-01-03', ['--place=Berlin', '--tonight', '--date=2027-01-03']],
      ['#events=2027-03', ['--events=2027-03']],
      ['#events=2027-03-01..2027-06-30&tz=Europe/Berlin&tsv', ['--events=2027-03-01..2027-06-30', '--tz=Europe/Berlin', '--tsv']],
    ]) {
      const native = spawnSync(nativeBinary, options, { input: '', cwd: repository, encoding: 'utf8' });
      assert.equal(native.status, 0, native.stderr);
      await open(server, `/${address}`);
      // The default program finds that the report needs the precise model and loads the page again with it.
      await page.waitFor("typeof noctaPreciseBuild === 'boolean' && NoctaPage.page.hasEnded");
      assert.equal(await page.evaluate('NoctaPage.page.exitCode'), 0, address);
      assert.equal((await page.evaluate('NoctaPage.console.content()')).trimEnd(), native.stdout.trimEnd(), address);
      assert.equal(await page.evaluate("document.getElementById('screen').hidden"), true, 'no map');
      await closePage();
    }
    // Without a place: the command line's message in the address's words, from the default program.
    await open(server, '/#tonight');
    await page.waitFor('NoctaPage.page.hasEnded');
    assert.equal(await page.evaluate('NoctaPage.page.exitCode'), 2);
    assert.equal(await page.evaluate("typeof noctaPreciseBuild"), 'undefined');
    assert.equal((await page.evaluate('NoctaPage.console.content()')).split('\n')[0],
      'nocta: tonight needs a place: give place too, as in place=Berlin');
  });

  test('after one visit the page opens and draws with the network cut, from the service worker, precise after a visit that used it', async () => {
    const address = '#center=Orion&date=2026-12-22&list';
    const native = nativeMaps('', ['--center=Orion', '--date=2026-12-22', '--list']);
    const { server } = await freshSite();
    await open(server, `/${address}`);
    await waitForMaps(1);
    await waitForWorker();
    // The page's own copies were handed over, not fetched again; the list's
    // boundaries were kept, nothing of the precise model.
    for (const name of ['nocta.wasm', 'NOCTA.DAT', 'BOUNDARIES.DAT']) {
      assert.equal(server.requests.filter((path) => path === `/${name}`).length, 1, `${name} fetched once`);
    }
    const kept = Object.values(await keptFiles());
    assert.equal(kept.length, 1, 'one version, and no hand-over left');
    assert.deepEqual(kept[0], [...shellFiles(), 'BOUNDARIES.DAT'].sort());
    assert.ok(!server.requests.some((path) => preciseFiles.includes(path.slice(1))), 'the precise files are not fetched');

    // The network cut: a reload, a new tab and the dialogue of a new tab, all from the worker.
    server.down = true;
    await cutOff(page);
    const asked = server.requests.length;
    page.responses.length = 0;
    await reloaded();
    assert.equal(await canvasAgainst(native[0]), 0, 'the reloaded page draws the same map');
    assert.ok(page.responses.length >= 6 && page.responses.every((response) => response.fromServiceWorker),
      JSON.stringify(page.responses));
    await closePage();
    await open(server, `/${address}`);
    await waitForMaps(1);
    assert.equal(await canvasAgainst(native[0]), 0, 'a new tab draws the same map');
    assert.ok(page.responses.every((response) => response.fromServiceWorker), JSON.stringify(page.responses));
    await closePage();
    await open(server, '/');
    await page.click('#sound');
    await page.type('y\nn\n12/22/2026\n5.5\n0\n90\n');
    await waitForMaps(1);
    assert.equal(await canvasAgainst(nativeMaps('y\nn\n12/22/2026\n5.5\n0\n90\n')[0]), 0, 'the dialogue\'s map in a new tab');
    await closePage();
    // The precise program was never fetched: the page says so on its screen.
    await open(server, '/#center=Orion&date=2026-12-22&precise');
    await page.waitFor("document.getElementById('console').textContent.startsWith('nocta: ')");
    assert.equal(await page.evaluate("document.getElementById('console').textContent"),
      'nocta: nocta-precise.js is not kept for use without the network: open the page once with the network first');
    page.errors.length = 0;  // the browser's own word on the failed load
    await closePage();
    assert.equal(server.requests.length, asked, 'nothing had from the server while it is cut off');

    // With the network back a visit with precise keeps its files too, and they draw with it cut again.
    server.down = false;
    const preciseNative = nativeMaps('', ['--center=Orion', '--date=2026-12-22', '--precise']);
    await open(server, '/#center=Orion&date=2026-12-22&precise');
    await waitForMaps(1);
    await page.waitFor(`caches.keys().then(async (names) => {
      const keys = await (await caches.open(names[0])).keys();
      return ${JSON.stringify(preciseFiles)}.every((name) => keys.some((request) => request.url.endsWith('/' + name)));
    })`);
    await closePage();
    server.down = true;
    await open(server, '/#center=Orion&date=2026-12-22&precise');
    await waitForMaps(1);
    assert.equal(await canvasAgainst(preciseNative[0]), 0, 'the precise map without the network');
  });

  test('a new version of the site replaces the old files on the next visit with the network', async () => {
    const address = '#center=Orion&date=2026-12-22';
    const native = nativeMaps('', ['--center=Orion', '--date=2026-12-22']);
    const { folder, server } = await freshSite();
    await open(server, `/${address}`);
    await waitForMaps(1);
    await waitForWorker();
    const [first] = Object.keys(await keptFiles());
    await closePage();

    // The second version: another page (its mark in the head) and its worker.
    const marked = readFileSync(join(folder, 'index.html'), 'utf8').replace('<head>', '<head>\n<meta name="nocta-test" content="second">');
    writeFileSync(join(folder, 'index.html'), marked);
    const stamped = spawnSync(join(repository, 'scripts/web-worker.sh'), [folder], { encoding: 'utf8' });
    assert.equal(stamped.status, 0, stamped.stderr);
    const markOf = () => page.evaluate("document.querySelector('meta[name=nocta-test]')?.content ?? 'first'");

    // The next visit goes on with the files it started with, while the new ones are fetched.
    await open(server, `/${address}`);
    await waitForMaps(1);
    assert.equal(await markOf(), 'first');
    await page.waitFor(`caches.keys().then((names) => names.length === 1 && names[0] !== ${JSON.stringify(first)})`, 10000);
    const kept = Object.values(await keptFiles());
    assert.deepEqual(kept[0], shellFiles().sort());
    const fetchedAgain = server.requests.filter((path) => path === '/nocta.wasm').length;
    assert.equal(fetchedAgain, 1, 'an unchanged file is taken from the old version, not fetched again');
    await closePage();

    // The one after has the new version, also without the network.
    server.down = true;
    await open(server, `/${address}`);
    await waitForMaps(1);
    assert.equal(await markOf(), 'second');
    assert.equal(await canvasAgainst(native[0]), 0);
  });

  test('the manifest is valid and the browser finds the page installable, with the package\'s icon', async () => {
    const { server } = await freshSite();
    await open(server, '/');
    await page.waitFor('NoctaPage.page.firstQuestionMs !== null');
    await waitForWorker();
    assert.deepEqual((await page.send('Page.getInstallabilityErrors')).installabilityErrors, []);
    const manifest = await page.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, []);
    const data = JSON.parse(manifest.data);
    assert.equal(data.name, 'NOCTA');
    assert.equal(data.display, 'fullscreen');
    assert.equal(new URL(data.start_url, manifest.url).href, `${server.origin}/`);
    assert.ok(data.theme_color && data.background_color);
    assert.deepEqual(data.icons.map((icon) => icon.sizes), ['192x192', '512x512', 'any']);

    // Each icon is the package's 16-pixel icon, every pixel a square block.
    const packageIcon = join(dirname(nativeBinary), 'dist/icons/hicolor/16x16/apps/nocta.png');
    if (!existsSync(packageIcon)) return;
    const base64 = (file) => JSON.stringify(readFileSync(file).toString('base64'));
    for (const size of [192, 512]) {
      const differing = await page.evaluate(`(async () => {
        const icon = await decodePng(${base64(join(site, `icon-${size}.png`))});
        const cells = await decodePng(${base64(packageIcon)});
        if (icon.width !== ${size} || icon.height !== ${size}) return 'size ' + icon.width;
        let count = 0;
        for (let y = 0; y < ${size}; ++y) for (let x = 0; x < ${size}; ++x) {
          const i = 4 * (y * ${size} + x);
          const j = 4 * (Math.floor(y / ${size / 16}) * 16 + Math.floor(x / ${size / 16}));
          if ([0, 1, 2].some((k) => icon.data[i + k] !== cells.data[j + k])) ++count;
        }
        return count;
      })()`);
      assert.equal(differing, 0, `icon-${size}.png is the package's icon`);
    }
  });

  // Every visible element of the page inside the viewport and none scrolled
  // sideways; the areas and the buttons apart; the chart at 4:3; the buttons a
  // finger's size. What is wrong, as a list.
  const layoutProblems = () => page.evaluate(`(() => {
    const problems = [];
    const inside = (r) => r.left >= -0.5 && r.top >= -0.5 && r.right <= innerWidth + 0.5 && r.bottom <= innerHeight + 0.5;
    const apart = (a, b) => a.right <= b.left + 0.5 || b.right <= a.left + 0.5 || a.bottom <= b.top + 0.5 || b.bottom <= a.top + 0.5;
    const name = (e) => e.id ? '#' + e.id : e.tagName.toLowerCase() + (e.textContent ? ' ' + e.textContent.trim().slice(0, 20) : '');
    const shown = (e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden' && e.id !== 'keyboard';
    if (document.documentElement.scrollWidth > innerWidth) problems.push('the page scrolls sideways');
    for (const e of document.querySelectorAll('body, body *')) {
      if (!shown(e)) continue;
      // Inside the console and the list, text scrolls up and down within its box.
      if (e.closest('#console, #map-text') !== null && !e.matches('#console, #map-text')) continue;
      if (!inside(e.getBoundingClientRect())) problems.push(name(e) + ' is outside the viewport');
      if (e.scrollWidth > e.clientWidth + 1 && ['auto', 'scroll'].includes(getComputedStyle(e).overflowX)) problems.push(name(e) + ' scrolls sideways');
    }
    const areas = ['#screen', '#map-text', '#controls'].map((s) => document.querySelector(s)).filter(shown);
    if (!document.getElementById('console').hidden) areas.push(document.getElementById('console'));
    for (const [i, a] of areas.entries()) for (const b of areas.slice(i + 1)) {
      if (!apart(a.getBoundingClientRect(), b.getBoundingClientRect())) problems.push(name(a) + ' overlaps ' + name(b));
    }
    const buttons = [...document.querySelectorAll('#controls button')].filter(shown);
    for (const [i, a] of buttons.entries()) {
      const r = a.getBoundingClientRect();
      if (r.width < 44 || r.height < 44) problems.push(name(a) + ' is ' + r.width + ' x ' + r.height);
      for (const b of buttons.slice(i + 1)) if (!apart(r, b.getBoundingClientRect())) problems.push(name(a) + ' overlaps ' + name(b));
    }
    return problems;
  })()`);
  const screenBox = () => page.evaluate("document.getElementById('screen').getBoundingClientRect().toJSON()");

  async function screenshot(name) {
    if (!screenshots) return;
    mkdirSync(screenshots, { recursive: true });
    const { data } = await page.send('Page.captureScreenshot', { format: 'png' });
    writeFileSync(join(screenshots, `${name}.png`), Buffer.from(data, 'base64'));
  }

  test('on a phone upright and sideways nothing overlaps or scrolls sideways, the chart is 4:3 and the map\'s keys and moves are buttons', async () => {
    const { server } = await freshSite();
    for (const [width, height] of [[390, 844], [844, 390]]) {
      const phone = { width, height, deviceScaleFactor: 1, mobile: true };
      const upright = height > width;
      const shape = `${width}x${height}`;

      // The dialogue, in letters large enough to read.
      await open(server, '/', phone);
      await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
      await page.type('y\nn\n12/22/2026\n');
      await page.waitFor("document.getElementById('console').textContent.endsWith('field center [ 0.00] ')");
      assert.deepEqual(await layoutProblems(), [], `${shape}: the dialogue`);
      assert.ok(await page.evaluate("parseFloat(getComputedStyle(document.getElementById('console')).fontSize) >= 12"));
      await screenshot(`dialogue-${shape}`);
      // The map's keys wait for a map.
      assert.equal(await page.evaluate("[...document.querySelectorAll('#map-keys button')].every((b) => b.disabled)"), true);
      await page.type('5.5\n0\n90\n');
      await waitForMaps(1);
      assert.deepEqual(await layoutProblems(), [], `${shape}: the map`);
      const box = await screenBox();
      assert.ok(Math.abs(box.width * 3 - box.height * 4) <= 4, `${shape}: 4:3, ${box.width} x ${box.height}`);
      if (upright) assert.ok(box.top === 0 && box.width === width, `${shape}: the chart across the top, the dialogue below`);
      else assert.ok(box.top === 0 && box.height === height, `${shape}: the chart as tall as the screen`);
      if (upright) assert.ok(await page.evaluate("!document.getElementById('console').hidden"));
      await screenshot(`map-${shape}`);

      // Next and Quit by touch.
      const tap = async (selector) => {
        const point = await page.evaluate(`(() => { const r = document.querySelector(${JSON.stringify(selector)}).getBoundingClientRect();
          return { x: r.left + r.width / 2, y: r.top + r.height / 2 }; })()`);
        await page.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
        await page.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      };
      // Moves by their buttons: + halves the width, the left arrow turns the view an eighth of it east.
      await tap('#map-moves [data-key="+"]');
      // (The address follows the view at most every 100 ms.)
      await page.waitFor('/&width=45(&|$)/.test(location.hash)');
      await tap('#map-moves [data-arrow="0"]');
      await page.waitFor('/&ra=5\\.875(&|$)/.test(location.hash)');
      await tap('#map-keys [data-key=N]');
      await page.waitFor("document.getElementById('console').textContent.endsWith('[12/22/2026]: ')");
      await page.type('\n\n\n\n');
      await waitForMaps(4);
      await tap('#map-keys [data-key=Q]');
      await page.waitFor('NoctaPage.page.hasEnded');
      assert.equal(await page.evaluate('NoctaPage.page.exitCode'), 0);
      await closePage();

      // A map with its list beside or below it.
      await open(server, '/#center=Orion&date=2026-12-22&list&labels', phone);
      await waitForMaps(1);
      await page.waitFor("!document.getElementById('save-list').hidden");
      assert.deepEqual(await layoutProblems(), [], `${shape}: the map and its list`);
      const listed = await screenBox();
      if (upright) assert.ok(listed.top === 0 && listed.width === width, `${shape}: the chart across the top above its list`);
      else assert.ok(listed.top === 0 && listed.height === height, `${shape}: the chart as tall as the screen beside its list`);
      await screenshot(`list-${shape}`);
      await closePage();
    }

    // Stop ends a map being drawn, star by star with a tone for each.
    await open(server, '/', { width: 390, height: 844, deviceScaleFactor: 1, mobile: true });
    await page.type('n\ny\n3/5/1988\n5.5\n0\n120\n');
    await page.waitFor('!document.getElementById("screen").hidden && litPixels() > 20');
    await page.click('#map-keys [data-key=X]');
    await waitForMaps(1);
    const full = nativeMaps('n\ny\n3/5/1988\n5.5\n0\n120\n')[0];
    assert.ok((await canvasAgainst(full)) > 0, 'the map stopped short');
  });
});
