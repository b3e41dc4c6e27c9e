// The web page in headless Chromium against the native program: the same
// dialogue, the same transcript and the same pixels.
//
//   node --test web/tests/   (after scripts/build-web.sh and a native build)
// NOCTA_SITE names the built site (default build-web/site), NOCTA_BINARY the
// native program (default build-test/nocta).

import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, afterEach, before, describe, test } from 'node:test';

import { launchBrowser, serveFolder } from './browser.mjs';
import { canvasDifference, decoderScript, nativeBinary, repository, runNative, site } from './native.mjs';

const siteFiles = ['/', '/nocta.js', '/nocta.wasm', '/NOCTA.DAT', '/CONSTELLATIONS.DAT', '/FIGURES.DAT'];
// What the service worker fetches besides, to keep the page for use offline.
const workerFiles = ['/sw.js', '/index.html', '/manifest.webmanifest', '/icon-192.png', '/icon-512.png', '/icon.svg',
  '/LICENSE.txt', '/DATA-LICENSE.txt'];

// The chunks of a PNG file, by type.
function pngChunks(bytes) {
  const chunks = {};
  for (let at = 8; at + 8 <= bytes.length;) {
    const length = bytes.readUInt32BE(at);
    chunks[bytes.toString('latin1', at + 4, at + 8)] = bytes.subarray(at + 8, at + 8 + length);
    at += 12 + length;
  }
  return chunks;
}

let server;
let browser;
let page;

async function openPage(path = '/') {
  page = await browser.newPage(server.origin);
  await page.send('Emulation.setDeviceMetricsOverride', { width: 1024, height: 800, deviceScaleFactor: 1, mobile: false });
  await page.send('Network.enable');  // what the page fetches, from the server or its service worker
  await page.goto(path);
  await page.evaluate(decoderScript);
  return page;
}

// Differing pixels between the canvas and a PNG file.
const canvasAgainst = (png) => canvasDifference(page, png);

const sleep = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));
const consoleText = () => page.evaluate("document.getElementById('console').textContent");
const waitForPrompt = (text) => page.waitFor(`document.getElementById('console').textContent.endsWith(${JSON.stringify(text)})`);
const waitForMaps = (count, timeoutMs = 10000) => page.waitFor(`NoctaPage.page.mapsFinished >= ${count}`, timeoutMs);

describe('NOCTA in a web page', () => {
  before(async () => {
    assert.ok(existsSync(join(site, 'nocta.wasm')), `no web build in ${site}: run scripts/build-web.sh`);
    assert.ok(existsSync(nativeBinary), `no native program at ${nativeBinary}`);
    server = await serveFolder(site);
    browser = await launchBrowser();
  });
  after(async () => {
    await browser?.close();
    await server?.close();
  });
  afterEach(async () => {
    if (page === undefined) return;
    const { errors, foreignRequests } = page;
    // The page remembers Sound off; the next test starts with sound on, whatever happened here.
    await page.evaluate("localStorage.removeItem('nocta-muted')").catch(() => {});
    await page.close();
    page = undefined;
    assert.deepEqual(errors, [], 'the page logs no errors');
    assert.deepEqual(foreignRequests, [], 'the page asks for nothing but its own files');
  });

  test('a typed dialogue shows the native transcript and draws the native maps, N and Q as keys', async () => {
    const first = 'y\nn\n12/22/2026\n4.9\n10\n70\n';
    const second = '\n6\n-20\n45\n';
    const native = runNative(`${first}N\n${second}q\n`);
    const firstOnly = runNative(first);
    await openPage();
    await waitForPrompt('(Y/n) ');
    // Once loaded, and its files kept by the service worker, the page needs no network at all.
    await page.waitFor('navigator.serviceWorker.controller !== null');
    await page.send('Network.enable');
    await page.send('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    const requestsAtLoad = page.requests.length;
    assert.equal(await page.evaluate("getComputedStyle(document.querySelector('#console span')).color"), 'rgb(170, 0, 0)',
      'red text, as on the text screen');
    // Typed with a slip mended by Backspace: the answer is what is left.
    await page.type('y\nn\n12/22/2026\n4.9\n10\n7x\b0\n');
    await waitForMaps(1);
    assert.equal(await consoleText(), firstOnly.transcript);
    assert.equal(await canvasAgainst(native.maps[0]), 0, 'the canvas is the native map, pixel for pixel');
    assert.equal(await page.evaluate('location.hash'), '#date=2026-12-22&ra=4.9&dec=10&width=70');

    await page.type('z');  // not N or Q: the map stays
    await page.type('N');
    await waitForPrompt('[12/22/2026]: ');
    assert.equal(await page.evaluate("document.getElementById('screen').hidden"), true);
    await page.type(second);
    await waitForMaps(2);
    assert.equal(await consoleText(), native.transcript.slice(firstOnly.transcript.length));
    assert.equal(await canvasAgainst(native.maps[1]), 0);
    assert.equal(await page.evaluate('location.hash'), '#date=2026-12-22&ra=6&dec=-20&width=45');

    await page.type('q');
    await page.waitFor('NoctaPage.page.hasEnded');
    assert.equal(await page.evaluate('NoctaPage.page.exitCode'), 0);
    assert.equal(await consoleText(), '', 'the screen is cleared on leaving, as at the terminal');
    assert.deepEqual([...new Set(server.requests)].sort(), [...siteFiles, ...workerFiles].sort());
    assert.equal(page.requests.length, requestsAtLoad, 'nothing fetched after the load');
  });

  test('a map given by the address is drawn at once, equal to the native map for the same options', async () => {
    const cases = [
      ['#center=Orion&width=40&date=2026-12-22&time=21:00', ['--center=Orion', '--width=40', '--date=2026-12-22', '--time=21:00']],
      ['#center=Jupiter&date=2026-12-22', ['--center=Jupiter', '--date=2026-12-22']],
      ['#ra=5h35m&dec=-5d23m&width=30&no-frame&date=1988-03-05', ['--ra=5h35m', '--dec=-5d23m', '--width=30', '--no-frame', '--date=1988-03-05']],
      ['#center=alf%20Ori&date=2000-01-01', ['--center=alf Ori', '--date=2000-01-01']],
      ['#center=Orion&date=2026-12-22&figures&grid&labels', ['--center=Orion', '--date=2026-12-22', '--figures', '--grid', '--labels']],
      ['#center=Cassiopeia&date=1988-03-05&grid', ['--center=Cassiopeia', '--date=1988-03-05', '--grid']],
    ];
    for (const [address, options] of cases) {
      const native = runNative('', options);
      await openPage(`/${address}`);
      await waitForMaps(1);
      assert.equal(await canvasAgainst(native.maps[0]), 0, address);
      assert.equal(await consoleText(), native.transcript, `${address}: the same screen before the map`);
      assert.equal(await page.evaluate('location.hash'), address, 'the address already shows this map');
      const { errors, foreignRequests } = page;
      await page.close();
      page = undefined;
      assert.deepEqual([errors, foreignRequests], [[], []]);
    }

    // Without a date the address gains today's, so that the link shows the same sky tomorrow.
    await openPage('/#center=Orion');
    await waitForMaps(1);
    const today = await page.evaluate(`(() => { const d = new Date();
      return d.getFullYear() + '-' + String(d.getMonth() + 1).padStart(2, '0') + '-' + String(d.getDate()).padStart(2, '0'); })()`);
    assert.equal(await page.evaluate('location.hash'), `#center=Orion&date=${today}`);
  });

  test('the sky beyond the catalogue: its files come only when an option asks, and the maps are the native ones', async () => {
    const skyFiles = ['/FAINTSTARS.DAT', '/DEEPSKY.DAT', '/DEEPSKYMORE.DAT', '/MILKYWAY.DAT', '/BOUNDARIES.DAT', '/LABELPOINTS.DAT'];
    // Each address, the native options, and the extra files it fetches.
    const cases = [
      ['#center=Cygnus&date=2026-12-22&milky-way&deep-sky&stars=6.5&boundaries&figures&labels',
        ['--center=Cygnus', '--date=2026-12-22', '--milky-way', '--deep-sky', '--stars=6.5', '--boundaries', '--figures',
          '--labels'],
        ['/BOUNDARIES.DAT', '/DEEPSKY.DAT', '/FAINTSTARS.DAT', '/LABELPOINTS.DAT', '/MILKYWAY.DAT']],
      // A deep-sky object by name needs its files even without --deep-sky.
      ['#center=M31&date=2026-12-22', ['--center=M31', '--date=2026-12-22'], ['/DEEPSKY.DAT', '/DEEPSKYMORE.DAT']],
      ['#center=Orion&date=2026-12-22', ['--center=Orion', '--date=2026-12-22'], []],
    ];
    for (const [address, options, fetched] of cases) {
      const native = runNative('', options);
      await openPage(`/${address}`);
      await waitForMaps(1);
      assert.equal(await canvasAgainst(native.maps[0]), 0, address);
      // As the page asked for them, whether the server or the service worker gave them.
      const asked = [...new Set(page.responses.map((response) => new URL(response.url).pathname))]
        .filter((path) => skyFiles.includes(path)).sort();
      assert.deepEqual(asked, fetched, `${address}: the files fetched`);
      const { errors, foreignRequests } = page;
      await page.close();
      page = undefined;
      assert.deepEqual([errors, foreignRequests], [[], []]);
    }
  });

  test('after a map from the address, N asks with its values, and the address of the next map draws it again', async () => {
    const options = ['--center=Orion', '--date=2026-12-22', '--time=23:59:30'];
    const native = runNative('N\n\n-3.5\n10\n\n', options);
    await openPage('/#center=Orion&date=2026-12-22&time=23:59:30');
    await waitForMaps(1);
    await page.type('N');
    await waitForPrompt('[12/22/2026]: ');
    await page.type('\n-3.5\n10\n\n');
    await waitForMaps(2);
    assert.equal(await canvasAgainst(native.maps[1]), 0);
    const address = await page.evaluate('location.hash');
    assert.equal(address, '#date=2026-12-22&time=23:59:30&ra=-3.5&dec=10&width=44',
      'the map in options, the right ascension as the dialogue took it');

    // The address typed anew starts the chart again with it.
    await page.evaluate('window.before = true; location.hash = "#center=Sun&date=2026-06-21"');
    await page.waitFor('window.before === undefined && typeof NoctaPage === "object" && NoctaPage.page.mapsFinished === 1');
    await page.evaluate(decoderScript);
    assert.equal(await canvasAgainst(runNative('', ['--center=Sun', '--date=2026-06-21']).maps[0]), 0);

    // And the address of the dialogue's map draws that map.
    await page.evaluate(`window.before = true; location.hash = ${JSON.stringify(address)}`);
    await page.waitFor('window.before === undefined && typeof NoctaPage === "object" && NoctaPage.page.mapsFinished === 1');
    await page.evaluate(decoderScript);
    assert.equal(await canvasAgainst(native.maps[1]), 0);
  });

  test('every address the page writes for a map of the dialogue, reloaded, draws the same map', async () => {
    // The dialogue takes any number: the address gives the date as the calendar
    // normalised it where --date names that day, else the dialogue's own
    // numbers, and the centre and width as the map used them, read back as the
    // dialogue reads them where the options' ranges end.
    const maps = [
      ['12/22/2026', '4.9', '10', '70', '#date=2026-12-22&ra=4.9&dec=10&width=70'],
      ['2/30/2026', '', '95', '720', '#date=2026-03-02&ra=4.9&dec=95&width=720'],
      ['13/0/2026', '-3.5', '-95', '-40', '#date=2026-12-31&ra=-3.5&dec=-95&width=-40'],
      ['1/1/1e9', '24', '90', '360', '#date=1/1/1000000000&ra=24&dec=90&width=360'],
      ['3/1.5/2026', '1e300', '+1e-300', '1e-5', '#date=3/1.5/2026&ra=1e%2B300&dec=1e-300&width=0.00001'],
      // Answers the dialogue does not read keep the value before.
      ['1/1/-1850', '5h35m', 'Orion', '1e21', '#date=0050-01-01&ra=1e%2B300&dec=1e-300&width=1e%2B21'],
      ['1/1/-1900', '-0', '-0', '.5', '#date=1/1/0&ra=-0&dec=-0&width=1e%2B21'],
      ['2.5/1/2026', '30', '-89.999999', '359.999999', '#date=2026-02-16&ra=30&dec=-89.999999&width=359.999999'],
    ];
    const answers = maps.map(([date, ra, dec, width]) => `${date}\n${ra}\n${dec}\n${width}\n`);
    const native = runNative(`y\nn\n${answers.join('N\n')}q\n`);
    assert.equal(native.maps.length, maps.length);
    await openPage();
    await page.click('#sound');  // muted: no tones to wait for
    await page.type('y\nn\n');
    const written = [];
    for (const [index, row] of maps.entries()) {
      if (index > 0) await page.type('N');
      await page.type(answers[index]);
      await waitForMaps(index + 1);
      assert.equal(await canvasAgainst(native.maps[index]), 0, `the dialogue's map ${row.slice(0, 4)}`);
      written.push(await page.evaluate('location.hash'));
    }
    assert.deepEqual(written, maps.map((row) => row[4]));
    for (const [index, address] of written.entries()) {
      const { errors } = page;
      await page.close();
      page = undefined;
      assert.deepEqual(errors, []);
      await openPage(`/${address}`);
      await waitForMaps(1);
      assert.equal(await canvasAgainst(native.maps[index]), 0, `${address} draws the dialogue's map again`);
      assert.equal(await page.evaluate('location.hash'), address, 'and keeps its words');
    }
  });

  test('labels, the list and the object under the pointer, as the native program gives them', async () => {
    const options = ['--center=Orion', '--date=2026-12-22', '--labels', '--list'];
    const native = runNative('', options);
    await openPage('/#center=Orion&date=2026-12-22&labels&list');
    await waitForMaps(1);
    assert.equal(await canvasAgainst(native.maps[0]), 0, 'the labels are in the map\'s pixels');
    await page.waitFor("!document.getElementById('save-list').hidden");
    const list = await page.evaluate("document.getElementById('map-text').textContent");
    assert.equal(await consoleText() + list, native.transcript, 'the list beneath the map, as it follows the map on standard output');

    // Betelgeuse's pixel, from the list.
    const [, x, y] = /Betelgeuse \(alf Ori\).* (\d+), (\d+)\n/.exec(list);
    const point = await page.evaluate(`(() => { const r = document.getElementById('screen').getBoundingClientRect();
      return { x: r.left + ((${x} + 0.5) / 640) * r.width, y: r.top + ((${y} + 0.5) / 350) * r.height }; })()`);
    await page.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x: point.x, y: point.y });
    await page.waitFor("document.getElementById('status').textContent.includes('Betelgeuse')");
    assert.match(await page.evaluate("document.getElementById('status').textContent"), /alf Ori/);

    await withDownloads(async (saved) => {
      assert.equal((await saved('#save-list')).toString('utf8'), list);
    });

    await page.type('N\n\n\n\n');
    await waitForMaps(2);
    assert.match(await page.evaluate('location.hash'), /&labels&list$/, 'the run\'s options stay in the address');
  });

  test('an address whose options cannot be used says why in the address\'s words, and Enter starts without them', async () => {
    // A value the options cannot read: the command line's reason, with the
    // options named as the address names them.
    for (const [address, message, nativeMessage] of [
      ['#ra=5h95m&dec=0', 'ra: cannot read "5h95m": minutes must be below 60 (try 5h35m or 5:35)',
        '--ra: cannot read "5h95m": minutes must be below 60 (try 5h35m or 5:35)'],
      ['#center=Betelguese', 'center: no object called "Betelguese"; did you mean Betelgeuse?',
        '--center: no object called "Betelguese"; did you mean Betelgeuse?'],
      ['#center=--width', 'center: no object called "--width"', '--center: no object called "--width"'],
      ['#labels=bright', 'labels: cannot read "bright": not a magnitude (try labels or labels=2.5)',
        '--labels: cannot read "bright": not a magnitude (try --labels or --labels=2.5)'],
      // A day that --date names is asked for as --date names it, also in the
      // dialogue's form that the page reads for the days beyond.
      ['#date=2/30/2026&center=Orion', 'date: cannot read "2/30/2026": February 2026 has 28 days (try 2026-12-22, 12/22/2026 or today)',
        '--date: cannot read "2/30/2026": February 2026 has 28 days (try 2026-12-22, 12/22/2026 or today)'],
      ['#width', 'width needs a value (try width=40)', '--width needs a value (try --width=40)'],
      ['#frame=yes', 'frame takes no value', '--frame takes no value'],
      ['#center=Orion&ra=5', 'center and ra/dec both give the centre of the field; give one or the other',
        '--center and --ra/--dec both give the centre of the field; give one or the other'],
    ]) {
      const options = address.slice(1).split('&').map((part) => `--${part}`);
      const native = spawnSync(nativeBinary, options, { input: '', cwd: repository, encoding: 'utf8' });
      assert.equal(native.status, 2);
      assert.equal(native.stderr.split('\n')[0], `nocta: ${nativeMessage}`, `${address}: the command line's reason`);
      await openPage(`/${address}`);
      await page.waitFor('NoctaPage.page.hasEnded');
      assert.equal(await page.evaluate('NoctaPage.page.exitCode'), 2);
      assert.equal((await consoleText()).split('\n')[0], `nocta: ${message}`, address);
      const { errors } = page;
      await page.close();
      page = undefined;
      assert.deepEqual(errors, []);
    }
    // The page's own: names it does not know, options that have no meaning in it, an address it cannot read.
    for (const [address, message] of [
      ['#lat=51.5&center=Orion', "nocta: the address has an unknown option 'lat'"],
      ['#widht=40', "nocta: the address has an unknown option 'widht'; did you mean width?"],
      ['#no=1', "nocta: the address's option 'no' is ambiguous; did you mean no-sound, no-frame or no-beep?"],
      ['#=5', "nocta: the address has a value without an option's name: '=5'"],
      ['#center=Orion&display=none', 'nocta: display: the page shows the map itself'],
      ['#center=Orion&save-maps=out', "nocta: save-maps: use the page's Save buttons"],
      ['#center=Ori%00n', "nocta: the address's center holds %00 (a NUL character), which no option takes"],
      ['#%zz', 'nocta: the address cannot be read: URI malformed'],
    ]) {
      await openPage(`/${address}`);
      await page.waitFor('NoctaPage.page.hasEnded');
      assert.equal((await consoleText()).split('\n')[0], message);
      assert.equal(await page.evaluate('NoctaPage.page.mapsFinished'), 0);
      const { errors } = page;
      if (address !== '#%zz') {
        await page.close();
        page = undefined;
        assert.deepEqual(errors, []);
      }
    }
    await page.evaluate('window.before = true');
    await page.press('Enter');
    await page.waitFor("window.before === undefined && location.hash === '' && document.getElementById('console').textContent.endsWith('(Y/n) ')");
  });

  test('maps of many dates and fields are the native maps pixel for pixel', async () => {
    // Dates across two centuries, the poles, narrow and whole-sky fields, a field
    // centre beyond 24 h: the web build's maths library against the native one.
    const maps = [
      '1/1/1900\n0\n0\n90\n', '6/15/2100\n12\n89\n30\n', '3/5/1988\n18.5\n-60\n10\n', '\n6\n-89.5\n360\n',
      '7/4/1976\n23.99\n45\n5\n', '2/29/2000\n30\n-10\n180\n', '12/31/1999\n4.5\n16.5\n2\n', '10/10/2010\n9\n20\n120\n',
    ];
    const native = runNative(`n\nn\n${maps.join('N\n')}q\n`);
    assert.equal(native.maps.length, maps.length);
    await openPage();
    await page.click('#sound');  // muted: no tones to wait for
    await page.type('n\nn\n');
    for (const [index, answers] of maps.entries()) {
      if (index > 0) await page.type('N');
      await page.type(answers);
      await waitForMaps(index + 1);
      assert.equal(await canvasAgainst(native.maps[index]), 0, `map ${index + 1}: ${JSON.stringify(answers)}`);
    }
  });

  test('X stops a map being drawn star by star, which is shown as it is drawn', async () => {
    // With a tone for each star the pass takes seconds, long enough to watch and stop.
    const answers = 'n\ny\n3/5/1988\n5.5\n0\n120\n';
    const native = runNative(answers);
    await openPage();
    await page.type(answers);
    await page.waitFor("!document.getElementById('screen').hidden && litPixels() > 20");
    const early = await page.evaluate('litPixels()');
    await page.waitFor(`litPixels() > ${early}`);
    await page.type('x');
    await waitForMaps(1);
    const stopped = await page.evaluate('litPixels()');
    const full = await page.evaluate(`(async () => {
      const image = await decodePng(${JSON.stringify(native.maps[0].toString('base64'))});
      let count = 0;
      for (let i = 0; i < image.data.length; i += 4) if (image.data[i] || image.data[i + 1] || image.data[i + 2]) ++count;
      return count;
    })()`);
    assert.ok(stopped < full, `the stopped map has fewer stars (${stopped} lit pixels, the whole map ${full})`);
    await page.type('Q');
    await page.waitFor('NoctaPage.page.hasEnded');
  });

  test('the tones are a square wave that starts with the first key, and the Sound button mutes them', async () => {
    await openPage();
    await waitForPrompt('(Y/n) ');
    assert.equal(await page.evaluate('NoctaPage.sound.context'), null, 'no sound before a key is pressed');
    await page.type('y\nn\n3/5/1988\n6\n0\n90\n');
    await waitForMaps(1);
    assert.equal(await page.evaluate('NoctaPage.sound.oscillator.type'), 'square');
    // The finished map's signal: two tones of 700 Hz, 150 ms each with 200 ms between.
    await page.waitFor('NoctaPage.sound.heard.filter(([, hz]) => hz === 0).length >= 2');
    const heard = await page.evaluate('NoctaPage.sound.heard');
    const starts = heard.filter(([, hz]) => hz === 700).map(([ms]) => ms);
    const stops = heard.filter(([, hz]) => hz === 0).map(([ms]) => ms);
    assert.equal(starts.length, 2);
    assert.ok(stops[0] - starts[0] >= 145 && starts[1] - stops[0] >= 195, JSON.stringify(heard));

    await page.click('#sound');
    assert.equal(await page.evaluate('NoctaPage.sound.audible()'), false);
    await page.type('N\n\n\n\n');
    await waitForMaps(2);
    assert.equal((await page.evaluate('NoctaPage.sound.heard')).length, heard.length, 'muted: nothing more heard');
    // Remembered by the page.
    await page.evaluate('window.before = true; location.reload()');
    await page.waitFor("window.before === undefined && typeof NoctaPage === 'object' && NoctaPage.sound.muted");
    assert.equal(await page.evaluate("document.getElementById('sound').textContent"), 'Sound off');
  });

  // Downloads of the page's save buttons, as files the browser wrote.
  async function withDownloads(use) {
    const downloads = mkdtempSync(join(tmpdir(), 'nocta-downloads-'));
    try {
      await browser.connection.send('Browser.setDownloadBehavior',
        { behavior: 'allowAndName', downloadPath: downloads, eventsEnabled: true });
      await use(async (button) => {
        await page.waitFor(`!document.querySelector(${JSON.stringify(button)}).disabled`);
        const done = new Promise((resolve) => {
          const listener = (method, params) => {
            if (method === 'Browser.downloadProgress' && params.state === 'completed') {
              browser.connection.listeners.delete(listener);
              resolve(params.guid);
            }
          };
          browser.connection.listeners.add(listener);
        });
        await page.click(button);
        return readFileSync(join(downloads, await done));
      });
    } finally {
      rmSync(downloads, { recursive: true, force: true });
    }
  }
  const samePixels = (a, b) => page.evaluate(`(async () => differentPixels(
    await decodePng(${JSON.stringify(a.toString('base64'))}), await decodePng(${JSON.stringify(b.toString('base64'))})))()`);

  test('Save PNG gives the exact screen, Save PNG (square pixels) and Save SVG the forms of --save-scale and --save-svg', async () => {
    const answers = 'y\nn\n3/5/1988\n6\n0\n90\n';
    const exactNative = runNative(answers).maps[0];
    const squareNative = runNative(answers, ['--save-scale=1']).maps[0];
    const svgNative = runNative(answers, ['--save-svg']).charts[0];
    await openPage();
    await page.type(answers);
    await waitForMaps(1);
    await withDownloads(async (saved) => {
      const exact = await saved('#save-png');
      const chunks = pngChunks(exact);
      assert.equal(chunks.IHDR.readUInt32BE(0), 640);
      assert.equal(chunks.IHDR.readUInt32BE(4), 350);
      assert.deepEqual(chunks.pHYs, pngChunks(exactNative).pHYs, 'the same pixel proportions as --save-maps');
      assert.equal(await samePixels(exact, exactNative), 0);

      const square = await saved('#save-square');
      assert.equal(pngChunks(square).IHDR.readUInt32BE(4), 480);
      assert.equal(pngChunks(square).pHYs, undefined, 'square pixels need no proportions');
      assert.equal(await samePixels(square, squareNative), 0);

      assert.equal((await saved('#save-svg')).toString('utf8'), svgNative.toString('utf8'), 'the vector chart, byte for byte');
    });
  });

  test('the forms follow the address: scale, caption and paper, with figures and labels', async () => {
    const options = ['--center=Orion', '--date=2026-12-22', '--figures', '--labels', '--save-scale=2', '--caption'];
    const native = runNative('', [...options, '--save-svg']);
    await openPage('/#center=Orion&date=2026-12-22&figures&labels&save-scale=2&caption');
    await waitForMaps(1);
    await withDownloads(async (saved) => {
      const square = await saved('#save-square');
      assert.equal(pngChunks(square).IHDR.readUInt32BE(0), 1280);
      assert.equal(await samePixels(square, native.maps[0]), 0);
      assert.equal((await saved('#save-svg')).toString('utf8'), native.charts[0].toString('utf8'));
    });
    // Paper: the vector chart as the native program's; the square picture is
    // the screen's pixels in paper's colours (the native program draws its
    // PNG for paper with cairo, which the page has not).
    const paper = runNative('', [...options, '--print', '--save-svg']);
    await openPage('/#center=Orion&date=2026-12-22&figures&labels&save-scale=2&caption&print');
    await waitForMaps(1);
    await withDownloads(async (saved) => {
      const square = await saved('#save-square');
      assert.equal(pngChunks(square).IHDR.readUInt32BE(0), 1280);
      assert.equal((await saved('#save-svg')).toString('utf8'), paper.charts[0].toString('utf8'));
    });
  });

  test('the page at every save scale: the square picture and the list as the native program saves them', async () => {
    for (let scale = 1; scale <= 8; ++scale) {
      const options = ['--center=Orion', '--date=2026-12-22', '--list', '--caption', `--save-scale=${scale}`];
      const native = runNative('', options);
      await openPage(`/#center=Orion&date=2026-12-22&list&caption&save-scale=${scale}`);
      await waitForMaps(1);
      await withDownloads(async (saved) => {
        const square = await saved('#save-square');
        assert.equal(pngChunks(square).IHDR.readUInt32BE(0), 640 * scale);
        assert.equal(await samePixels(square, native.maps[0]), 0, `scale ${scale}`);
        const list = (await saved('#save-list')).toString('utf8');
        assert.ok(native.transcript.endsWith(list) && list.startsWith('Map of '), `scale ${scale}: the list`);
      });
      const { errors } = page;
      await page.close();
      page = undefined;
      assert.deepEqual(errors, [], `scale ${scale}`);
    }
  });

  test('memory the browser will not give leaves the map on the screen and says why its larger forms are not offered', async () => {
    page = await browser.newPage(server.origin);
    await page.send('Page.addScriptToEvaluateOnNewDocument',
      { source: 'WebAssembly.Memory.prototype.grow = function () { throw new RangeError("no more"); };' });
    await page.goto('/#center=Orion&date=2026-12-22&list&save-scale=8');
    await page.waitFor(`document.getElementById('status').textContent.includes('could not be made')`);
    assert.equal(await page.evaluate('NoctaPage.page.hasEnded'), false);
    assert.match(await page.evaluate("document.getElementById('status').textContent"),
      /^The larger picture and the vector chart of this map could not be made: the browser would give no more memory\.$/);
    assert.equal(await page.evaluate("document.getElementById('save-square').disabled"), true);
    assert.equal(await page.evaluate("document.getElementById('save-svg').disabled"), true);
    assert.equal(await page.evaluate("document.getElementById('save-png').disabled"), false);
    assert.deepEqual(page.errors, [], 'nothing is aborted');
  });

  test("a catalogue the server cannot give is reported as the terminal reports a missing file, and the chart goes on; a missing .wasm is said on the screen", async () => {
    const bare = mkdtempSync(join(tmpdir(), 'nocta-site-'));
    const bareServer = await serveFolder(bare);
    try {
      for (const name of readdirSync(site).filter((name) => name !== 'NOCTA.DAT')) writeFileSync(join(bare, name), readFileSync(join(site, name)));
      page = await browser.newPage(bareServer.origin);
      await page.goto('/');
      await page.waitFor(`document.getElementById('console').textContent.endsWith('(Y/n) ')`);
      const text = await consoleText();
      assert.match(text, /\nCannot open NOCTA\.DAT: the server answered 404 Not Found\nData for 0 stars loaded\.\n/);
      assert.equal(page.errors.length, 1, 'only the failed load is logged');
      assert.match(page.errors[0], /404/);
      await page.close();

      // Without its WebAssembly the page says so on its screen.
      rmSync(join(bare, 'nocta.wasm'));
      page = await browser.newPage(bareServer.origin);
      await page.goto('/');
      await page.waitFor('NoctaPage.page.hasEnded');
      assert.match(await consoleText(), /^nocta: the chart stopped: .*wasm.*\n$/);
    } finally {
      await page?.close();
      page = undefined;
      await bareServer.close();
      rmSync(bare, { recursive: true, force: true });
    }
  });

  // The values the status line shows, as the native program's options.
  async function shownOptions() {
    const line = await page.evaluate("document.getElementById('status').textContent");
    const match = /(\d{1,2}\/\d{1,2}\/\d{4}) (\d\d:\d\d[:.0-9]*) UT, centre ([0-9.]+) h ([-+][0-9.]+)°, ([0-9.]+)° wide/.exec(line);
    assert.ok(match, line);
    return [`--date=${match[1]}`, `--time=${match[2]}`, `--ra=${match[3]}`, `--dec=${match[4]}`, `--width=${match[5]}`];
  }
  const statusShows = (text) => page.waitFor(`document.getElementById('status').textContent.includes(${JSON.stringify(text)})`);
  // The canvas is the native map of the values the status line shows.
  async function showsNativeMapOfStatus(what) {
    const native = runNative('', await shownOptions());
    assert.equal(await canvasAgainst(native.maps[0]), 0, what);
  }
  // A point of the canvas at screen pixel (x, y), in the page's coordinates.
  const canvasPoint = (x, y) => page.evaluate(`(() => { const r = document.getElementById('screen').getBoundingClientRect();
    return { x: r.left + (${x} / 640) * r.width, y: r.top + (${y} / 350) * r.height }; })()`);

  test('after a map the keys move it, each the native map of the values shown, the address follows and back steps back', async () => {
    await openPage('/#date=2026-12-22&ra=4.9&dec=10&width=70');
    await waitForMaps(1);
    const steps = [['ArrowRight', 'centre 4.316666666666667 h +10.0°'], ['ArrowUp', '+18.75°, 70° wide'], ['+', '35° wide'],
      [']', '12/22/2026 19:00 UT'], ['}', '±1 day'], [']', '12/23/2026 19:00 UT, centre 4.316666666666667 h +18.75°, 35° wide']];
    for (const [key, shows] of steps) {
      await page.press(key);
      await statusShows(shows);
      await sleep(150);  // as a person presses them; quicker views share an entry of the history
    }
    await showsNativeMapOfStatus('the keys');
    assert.equal(await page.evaluate('location.hash'), '#date=2026-12-23&time=19:00&ra=4.316666666666667&dec=18.75&width=35');
    // Back: the view before the last step, without leaving the page.
    const loads = await page.evaluate('performance.getEntriesByType("navigation").length');
    await page.evaluate('history.back()');
    await statusShows('12/22/2026 19:00 UT, centre 4.316666666666667 h +18.75°, 35° wide');
    await page.waitFor(`location.hash === '#date=2026-12-22&time=19:00&ra=4.316666666666667&dec=18.75&width=35'`);
    await showsNativeMapOfStatus('back');
    assert.equal(await page.evaluate('performance.getEntriesByType("navigation").length'), loads);
    assert.equal(await page.evaluate('NoctaPage.page.hasEnded'), false);

    // A burst of a hundred arrows ends on the map of all of them.
    for (let i = 0; i < 100; ++i) await page.press('ArrowLeft');
    let ra = 4.316666666666667;
    for (let i = 0; i < 100; ++i) ra = (ra + 35 / 8 / 15) % 24;
    await page.waitFor(`(() => { const m = /centre ([0-9.]+) h/.exec(document.getElementById('status').textContent);
      return m !== null && Math.abs(Number(m[1]) - ${ra}) < 1e-9; })()`);
    await showsNativeMapOfStatus('the burst');

    // N offers the values shown.
    await page.type('N');
    await waitForPrompt('[12/22/2026]: ');
  });

  test('a drag, the wheel, a click and a pinch on the map move it, each the native map of the values shown', async () => {
    await openPage('/#date=2026-12-22&ra=4.9&dec=10&width=70');
    await waitForMaps(1);
    const ra = async () => Number((await shownOptions())[2].slice('--ra='.length));
    const width = async () => Number((await shownOptions())[4].slice('--width='.length));
    const mouse = async (type, point, extra = {}) =>
      page.send('Input.dispatchMouseEvent', { type, x: point.x, y: point.y, button: 'left', clickCount: 1, ...extra });
    const away = async () => page.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x: 2, y: 790 });

    // A drag to the right: the sky to the east (a larger right ascension) comes into view.
    let maps = await page.evaluate('NoctaPage.page.mapsFinished');
    await mouse('mousePressed', await canvasPoint(200, 175));
    await mouse('mouseMoved', await canvasPoint(250, 175), { buttons: 1 });
    await mouse('mouseMoved', await canvasPoint(300, 175), { buttons: 1 });
    await mouse('mouseReleased', await canvasPoint(300, 175));
    await away();
    await page.waitFor(`NoctaPage.page.mapsFinished > ${maps}`);
    await page.waitFor(`!document.getElementById('status').textContent.includes('centre 4.90 h')`);
    assert.ok(await ra() > 5.2, `dragged: ${await ra()}`);
    await showsNativeMapOfStatus('the drag');

    // The wheel away from the user: four notches halve the width.
    maps = await page.evaluate('NoctaPage.page.mapsFinished');
    await mouse('mouseWheel', await canvasPoint(320, 175), { deltaX: 0, deltaY: -400 });
    await away();
    await statusShows('35° wide');
    await showsNativeMapOfStatus('the wheel');

    // A click centres: the right ascension there, to the east.
    const before = await ra();
    await mouse('mousePressed', await canvasPoint(100, 175));
    await mouse('mouseReleased', await canvasPoint(100, 175));
    await away();
    await page.waitFor(`(() => { const m = /centre ([0-9.]+) h/.exec(document.getElementById('status').textContent);
      return m !== null && Number(m[1]) > ${before} + 0.3; })()`);
    await showsNativeMapOfStatus('the click');

    // Two fingers spread apart to twice their distance: half the width.
    const centre = await canvasPoint(320, 175);
    const left = await canvasPoint(270, 175);
    const right = await canvasPoint(370, 175);
    const farLeft = await canvasPoint(220, 175);
    const farRight = await canvasPoint(420, 175);
    const touch = (type, points) => page.send('Input.dispatchTouchEvent',
      { type, touchPoints: points.map((p, id) => ({ x: p.x, y: p.y, id })) });
    await touch('touchStart', [left, right]);
    await touch('touchMove', [farLeft, farRight]);
    await touch('touchEnd', []);
    await page.waitFor(`(() => { const m = /, ([0-9.]+)° wide/.exec(document.getElementById('status').textContent);
      return m !== null && Math.abs(Number(m[1]) - 17.5) < 0.5; })()`);
    assert.ok(Math.abs(await width() - 17.5) < 0.5, `pinched: ${await width()}`);
    await showsNativeMapOfStatus('the pinch');
    assert.ok(centre.x > 0);
  });

  test('L, F and G and the turns of a view from the ground follow in the address, which draws the same map again', async () => {
    await openPage('/#place=52.52,13.405&center=zenith&date=2027-01-03&time=20:00&grid');
    await waitForMaps(1);
    const mapsNow = () => page.evaluate('NoctaPage.page.mapsFinished');
    // L turns the labels on, G the grid off; Left and Down turn the zenith view to face a direction.
    for (const [key, shows] of [['L', null], ['G', null], ['ArrowLeft', 'azimuth 157.5°, altitude 90°, 263.6° wide'],
      ['ArrowDown', 'azimuth 157.5°, altitude 57.05°, 263.6° wide']]) {
      const maps = await mapsNow();
      await page.press(key);
      await page.waitFor(`NoctaPage.page.mapsFinished > ${maps}`);
      if (shows !== null) await statusShows(shows);
      await sleep(150);  // an entry of the history each
    }
    const address = '#date=2027-01-03&time=20:00Z&azimuth=157.5&altitude=57.05&width=263.6&place=52.52,13.405&labels&horizon';
    await page.waitFor(`location.hash === ${JSON.stringify(address)}`).catch(async () => {
      assert.fail(`the address: ${await page.evaluate('location.hash')}`);
    });
    const native = runNative('', ['--place=52.52,13.405', '--date=2027-01-03', '--time=20:00Z', '--azimuth=157.5',
      '--altitude=57.05', '--width=263.6', '--labels', '--horizon']);
    assert.equal(await canvasAgainst(native.maps[0]), 0, 'the view turned, with the labels and without the grid');

    // A drag downwards draws the sky down: the view looks higher, and the address says so.
    const mouse = async (type, point, extra = {}) =>
      page.send('Input.dispatchMouseEvent', { type, x: point.x, y: point.y, button: 'left', clickCount: 1, ...extra });
    let maps = await mapsNow();
    await mouse('mousePressed', await canvasPoint(320, 175));
    await mouse('mouseMoved', await canvasPoint(320, 215), { buttons: 1 });  // one map, one entry of the history
    await mouse('mouseReleased', await canvasPoint(320, 215));
    await page.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x: 2, y: 790 });
    await page.waitFor(`NoctaPage.page.mapsFinished > ${maps}`);
    await page.waitFor(`(() => { const m = /altitude ([0-9.]+)°/.exec(document.getElementById('status').textContent);
      return m !== null && Number(m[1]) > 60; })()`);
    await sleep(150);
    const dragged = await page.evaluate('location.hash');
    const words = Object.fromEntries(dragged.slice(1).split('&').map((part) => part.split('=')));
    assert.ok(Number(words.altitude) > 60 && Math.abs(Number(words.azimuth) - 157.5) < 1, dragged);
    const draggedNative = runNative('', ['--place=52.52,13.405', '--date=2027-01-03', '--time=20:00Z',
      `--azimuth=${words.azimuth}`, `--altitude=${words.altitude}`, `--width=${words.width}`, '--labels', '--horizon']);
    assert.equal(await canvasAgainst(draggedNative.maps[0]), 0, 'the drag');

    // Back: the view before the drag; then back to the first view, the grid and the labels as they were.
    maps = await mapsNow();
    await page.evaluate('history.back()');
    await page.waitFor(`location.hash === ${JSON.stringify(address)}`);
    await statusShows('altitude 57.05°');
    assert.equal(await canvasAgainst(native.maps[0]), 0, 'back');
    await page.evaluate('history.go(-4)');
    await page.waitFor(`location.hash.includes('grid') && !location.hash.includes('labels')`);
    await statusShows('zenith, 180° wide');
    const first = runNative('', ['--place=52.52,13.405', '--center=zenith', '--date=2027-01-03', '--time=20:00', '--grid']);
    await page.waitFor(`NoctaPage.page.mapsFinished > ${maps + 1}`);
    await sleep(100);
    assert.equal(await canvasAgainst(first.maps[0]), 0, 'back to the first view, its layers too');
    await page.close();
    page = undefined;

    // The address, opened afresh, draws the map it names.
    await openPage(`/${address}`);
    await waitForMaps(1);
    assert.equal(await canvasAgainst(native.maps[0]), 0, 'the address reloaded');
  });

  test('a place and a view from the ground from the address: the native pixels, and the same instants on the browser\'s clocks', async () => {
    const address = '#place=Berlin&center=zenith&date=2027-01-03&time=21:00';
    const native = runNative('', ['--place=Berlin', '--center=zenith', '--date=2027-01-03', '--time=21:00']);
    await openPage(`/${address}`);
    await waitForMaps(1);
    assert.equal(await canvasAgainst(native.maps[0]), 0, 'the zenith of Berlin, pixel for pixel');
    assert.equal(await page.evaluate('location.hash'), address);
    assert.ok(server.requests.includes('/PLACES.DAT'), 'the gazetteer is fetched for a place');
    // An hour on by ]: the zenith then, its address the view's own words and the time in UT.
    await page.press(']');
    await page.waitFor("NoctaPage.page.mapsFinished >= 2");
    await page.waitFor("location.hash.includes('time=21:00')");
    const later = await page.evaluate('location.hash');
    assert.equal(later, '#date=2027-01-03&time=21:00Z&center=zenith&width=180&place=Berlin&horizon');
    const laterNative = runNative('', ['--place=Berlin', '--center=zenith', '--date=2027-01-03', '--time=21:00Z', '--width=180', '--horizon']);
    assert.equal(await canvasAgainst(laterNative.maps[0]), 0, 'the map an hour on is the map of its address');
    await page.close();
    page = undefined;

    // Local times through the changes, on the browser's zone rules: the same
    // instants, and the same clock, as the program reads on its database.
    const lineOf = (text) => {
      const found = /(?:Map of )?((?:[^,]+, )?\d+\/\d+\/\d+ \d\d:\d\d(?::\d\d)?) \S+ \(([^)]*UT)\)/.exec(text);
      return found === null ? text : `${found[1]} (${found[2]})`;
    };
    const cases = [
      ['place=Berlin&date=2027-10-31&time=02:30', ['--place=Berlin', '--date=2027-10-31', '--time=02:30']],
      ['place=Berlin&date=2027-07-03&time=21:00', ['--place=Berlin', '--date=2027-07-03', '--time=21:00']],
      ['place=New%20York&date=2027-03-14&time=03:30', ['--place=New York', '--date=2027-03-14', '--time=03:30']],
      ['place=New%20York&date=2027-11-07&time=01:30', ['--place=New York', '--date=2027-11-07', '--time=01:30']],
      ['place=Sydney&date=2027-04-04&time=02:30', ['--place=Sydney', '--date=2027-04-04', '--time=02:30']],
      ['place=Kolkata&date=2027-01-03&time=21:00', ['--place=Kolkata', '--date=2027-01-03', '--time=21:00']],
      ['place=Kathmandu&date=2027-01-03&time=21:00', ['--place=Kathmandu', '--date=2027-01-03', '--time=21:00']],
      ['tz=Asia/Kathmandu&date=1990-06-01&time=12:00', ['--tz=Asia/Kathmandu', '--date=1990-06-01', '--time=12:00']],
    ];
    for (const [parameters, options] of cases) {
      const run = spawnSync(nativeBinary, ['--display=none', '--no-sound', '--ra=0', '--dec=0', '--list', ...options],
        { input: '', cwd: repository, encoding: 'utf8' });
      assert.equal(run.status, 0, run.stderr);
      const nativeLine = lineOf(run.stdout.split('\n').find((line) => line.startsWith('Map of ')));
      await openPage(`/#${parameters}&ra=0&dec=0`);
      await waitForMaps(1);
      await page.waitFor("document.getElementById('status').textContent.includes(' UT)')").catch(async () => {
        assert.fail(`${parameters}: ${await page.evaluate("document.getElementById('status').textContent")} / ${await consoleText()}`);
      });
      assert.equal(lineOf(await page.evaluate("document.getElementById('status').textContent")), nativeLine, parameters);
      await page.close();
      page = undefined;
    }
    // A local time skipped by the change is the same error, named by the change's clocks.
    const skipped = spawnSync(nativeBinary, ['--display=none', '--place=Berlin', '--date=2027-03-28', '--time=02:30'],
      { input: '', cwd: repository, encoding: 'utf8' });
    assert.equal(skipped.status, 2);
    await openPage('/#place=Berlin&date=2027-03-28&time=02:30');
    await page.waitFor('NoctaPage.page.hasEnded');
    assert.equal(await page.evaluate('NoctaPage.page.exitCode'), 2);
    const said = (text) => text.replace(/^nocta: -*/, '').replace(/ (\d\d:\d\d) \S+/g, ' $1').split('\n')[0];
    assert.equal(said(await consoleText()), said(skipped.stderr));
  });

  test('My location asks for the position only when pressed, and the address then names it with the browser\'s zone', async () => {
    await openPage('/#date=2027-01-03&time=21:00');
    await page.send('Browser.grantPermissions', { origin: server.origin, permissions: ['geolocation'] }).catch(() => {});
    await page.send('Emulation.setGeolocationOverride', { latitude: 52.52, longitude: 13.405, accuracy: 10 });
    await waitForPrompt('(Y/n) ');
    assert.equal(await page.evaluate('location.hash'), '#date=2027-01-03&time=21:00', 'nothing asked before the press');
    await page.evaluate("document.getElementById('my-location').click()");
    await page.waitFor("location.hash.includes('place=')");
    const hash = await page.evaluate('location.hash');
    const zone = await page.evaluate('Intl.DateTimeFormat().resolvedOptions().timeZone');
    assert.equal(hash, `#date=2027-01-03&time=21:00&place=52.5200,13.4050&tz=${encodeURIComponent(zone).replace(/%2F/g, '/')}&center=zenith`);
    // The new address starts the page afresh: the zenith there, now with no question asked.
    await page.waitFor("typeof NoctaPage !== 'undefined' && NoctaPage.page.mapsFinished >= 1", 20000);
  });

  test('the screen is fitted to the window at 4:3 with unsmoothed pixels, and refitted on resize', async () => {
    await openPage();
    // Typed as an on-screen keyboard does, by what it inserts.
    await page.click('#monitor');
    await page.send('Input.insertText', { text: 'yes' });
    await page.waitFor(`document.getElementById('console').textContent.endsWith('(Y/n) yes')`);
    await page.type('\nn\n\n\n\n\n');
    await waitForMaps(1);
    for (const [width, height] of [[1024, 800], [1400, 600], [500, 900]]) {
      await page.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 1, mobile: false });
      // Refitted once the page has seen the new size.
      await page.waitFor(`innerWidth === ${width} && (() => {
        const screen = document.getElementById('screen').getBoundingClientRect();
        const monitor = document.getElementById('monitor').getBoundingClientRect();
        return screen.right <= monitor.right + 0.5 && screen.bottom <= monitor.bottom + 0.5 &&
               (screen.width >= monitor.width - 1 || screen.height >= monitor.height - 1);
      })()`);
      const box = await page.evaluate(`(() => {
        const screen = document.getElementById('screen').getBoundingClientRect();
        const monitor = document.getElementById('monitor').getBoundingClientRect();
        return { width: screen.width, height: screen.height, left: screen.left, top: screen.top,
                 right: screen.right, bottom: screen.bottom, monitor: monitor.toJSON(),
                 rendering: getComputedStyle(document.getElementById('screen')).imageRendering };
      })()`);
      assert.equal(box.rendering, 'pixelated');
      assert.ok(Math.abs(box.width * 3 - box.height * 4) <= 4, `4:3 at ${width} x ${height}: ${box.width} x ${box.height}`);
      assert.ok(box.left >= box.monitor.left && box.right <= box.monitor.right + 0.5 &&
                box.top >= box.monitor.top && box.bottom <= box.monitor.bottom + 0.5, `inside the window: ${JSON.stringify(box)}`);
      assert.ok(box.width >= box.monitor.width - 1 || box.height >= box.monitor.height - 1, 'as large as fits');
    }
  });
});
