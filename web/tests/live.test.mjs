// The page with #time=now&live=1, in headless Chromium: the status line follows
// the clock a second at a time, the canvas is the native map of the values it
// shows, the address stays a link to the live map, the chart sleeps on a timer
// between its redraws, a pan keeps it live and ] stops it.
//
//   node --test web/tests/live.test.mjs   (after scripts/build-web.sh and a native build)

import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { launchBrowser, serveFolder } from './browser.mjs';
import { canvasDifference, decoderScript, nativeBinary, runNative, site } from './native.mjs';

const sleep = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));

describe('a live map in the page', () => {
  let server;
  let browser;
  let page;
  before(async () => {
    assert.ok(existsSync(join(site, 'nocta.wasm')), `no web build in ${site}: run scripts/build-web.sh`);
    assert.ok(existsSync(nativeBinary), `no native program at ${nativeBinary}`);
    server = await serveFolder(site);
    browser = await launchBrowser();
  });
  after(async () => {
    await page?.close();
    await browser?.close();
    await server?.close();
  });

  const status = () => page.evaluate("document.getElementById('status').textContent");
  // The status line's values: its time in seconds of the day, and the native program's options for them.
  async function shown() {
    const line = await status();
    const match = /(\d{1,2}\/\d{1,2}\/\d{4}) (\d\d):(\d\d)(?::(\d\d))? UT, centre ([0-9.]+) h ([-+][0-9.]+)°, ([0-9.]+)° wide/.exec(line);
    assert.ok(match, line);
    const time = `${match[2]}:${match[3]}${match[4] === undefined ? '' : `:${match[4]}`}`;
    return {
      line,
      seconds: Number(match[2]) * 3600 + Number(match[3]) * 60 + Number(match[4] ?? 0),
      options: [`--date=${match[1]}`, `--time=${time}`, `--ra=${match[5]}`, `--dec=${match[6]}`, `--width=${match[7]}`],
    };
  }
  const scriptSeconds = async () => {
    const { metrics } = await page.send('Performance.getMetrics');
    return metrics.find((metric) => metric.name === 'ScriptDuration').value;
  };

  test('the status follows the clock, the address stays live, the chart sleeps between, a pan keeps it and ] stops it', async () => {
    const address = '#time=now&live=1&ra=4.9&dec=10&width=70';
    page = await browser.newPage(server.origin);
    await page.send('Emulation.setDeviceMetricsOverride', { width: 1024, height: 800, deviceScaleFactor: 1, mobile: false });
    await page.send('Performance.enable');
    await page.goto(`/${address}`);
    await page.evaluate(decoderScript);
    await page.waitFor("document.getElementById('status').textContent.includes('Live: every 1 s')", 20000);
    const first = await shown();
    const entries = await page.evaluate('history.length');
    await page.waitFor(`(() => { const m = /(\\d\\d):(\\d\\d):?(\\d\\d)? UT/.exec(document.getElementById('status').textContent);
      return m !== null && m[1] * 3600 + m[2] * 60 + Number(m[3] ?? 0) >= ${first.seconds + 2}; })()`, 10000);
    const later = await shown();
    const now = new Date();
    const utNow = now.getUTCHours() * 3600 + now.getUTCMinutes() * 60 + now.getUTCSeconds();
    assert.ok((utNow - later.seconds + 86400) % 86400 <= 3, `${later.line} at ${now.toISOString()}`);
    // The stars stand still over these seconds: the canvas is the native map of what the line shows.
    assert.equal(await canvasDifference(page, runNative('', later.options).maps[0]), 0);
    // The address is still the live map's, in one entry of the history.
    assert.equal(await page.evaluate('location.hash'), address);
    assert.equal(await page.evaluate('history.length'), entries);

    // Three seconds of following the clock: the page's scripts run a small part of them.
    const script = await scriptSeconds();
    const maps = await page.evaluate('NoctaPage.page.mapsFinished');
    await sleep(3000);
    const ran = (await scriptSeconds()) - script;
    const drawn = (await page.evaluate('NoctaPage.page.mapsFinished')) - maps;
    assert.ok(drawn >= 2 && drawn <= 4, `${drawn} maps in 3 s`);
    assert.ok(ran < 0.5, `${ran} s of script in 3 s`);

    // A pan keeps it live, and its address is live too; ] stops it.
    const before = await shown();
    await page.press('ArrowRight');
    await page.waitFor("document.getElementById('status').textContent.includes('centre 4.316666666666667 h')");
    assert.match(await status(), /Live: every 1 s/);
    await page.waitFor("location.hash === '#time=now&live=1&ra=4.316666666666667&dec=10&width=70'");
    await page.press(']');
    await page.waitFor("document.getElementById('status').textContent.includes('Live: stopped')");
    const stopped = await shown();
    const gain = (stopped.seconds - before.seconds + 86400) % 86400;  // an hour, and the ticks meanwhile
    assert.ok(gain >= 3600 && gain <= 3605, `${before.line} then ${stopped.line}`);
    await page.waitFor("!location.hash.includes('live') && location.hash.includes('time=')");
    await sleep(1500);
    assert.equal((await shown()).line, stopped.line, 'the clock is no longer followed');
  });
});
