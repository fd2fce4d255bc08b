// The browser build in headless Chromium: the page loads cleanly and the
// splash leads to the menu; the console scenarios of tests/scenarios print
// in the page what the native headless program prints; a setting survives
// a reload and a closed tab; the menu and level 1 look as they do natively.
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { compareLayout } from './layout.mjs';
import {
  differences, fixtureFolder, launchBrowser, pageAddress, runInPage, runNative, scenarioFolder, startPage,
  watchErrors,
} from './support.mjs';

let server;
let browser;

before(async () => {
  server = await startPage();
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  server?.close();
});

// A browser context of its own: a fresh profile's storage, as a new player has.
async function freshContext() {
  return browser.createBrowserContext();
}

describe('the page', () => {
  test('loads without an error in its console and the splash leads to the menu', async () => {
    const context = await freshContext();
    const page = await context.newPage();
    const errors = watchErrors(page);
    await page.setViewport({ width: 1280, height: 720 });
    await page.goto(pageAddress(server));
    await page.waitForFunction('window.quorvelFirstFrame !== undefined', { timeout: 60000 });
    // A few frames of play, then the page goes.
    await new Promise((done) => setTimeout(done, 2000));
    await page.close();
    // The splash lasts five and a half seconds; the menu is up well after.
    const run = await runInPage(context, server, '?script=fixtures/splash_to_menu.txt&headless');
    assert.equal(run.status, 0, run.lines.join('\n'));
    assert.deepEqual(run.lines.filter((line) => line.startsWith('scene = ')), ['scene = Splash', 'scene = Menu']);
    assert.deepEqual(errors, []);
    assert.deepEqual(run.errors, []);
    await context.close();
  });
});

describe('console scenarios print what the native build prints', () => {
  const scenarios = readdirSync(scenarioFolder).filter((name) => name.endsWith('.txt')).sort();
  test('there are scenarios to compare', () => assert.ok(scenarios.length >= 4, scenarios.join(', ')));
  for (const name of scenarios) {
    test(name, async () => {
      const native = runNative(join(scenarioFolder, name));
      assert.equal(native.status, 0, native.stderr);
      const context = await freshContext();
      const run = await runInPage(context, server, `?script=scenarios/${name}&headless`);
      await context.close();
      assert.equal(run.status, 0, run.lines.join('\n'));
      assert.deepEqual(run.errors, []);
      assert.deepEqual(differences(native.lines, run.lines), []);
    });
  }
});

describe('saved state', () => {
  test('a setting changed through the settings screen is kept over a reload and a closed tab', async () => {
    const context = await freshContext();
    const change = await runInPage(context, server, '?script=fixtures/switch_control.txt&headless');
    assert.equal(change.status, 0, change.lines.join('\n'));
    assert.ok(change.lines.includes('pref saveControl = 1'), change.lines.join('\n'));
    // The tab is closed a second after the change.
    await new Promise((done) => setTimeout(done, 1000));
    await change.page.close();
    const again = await runInPage(context, server, '?script=fixtures/print_control.txt&headless');
    assert.equal(again.status, 0, again.lines.join('\n'));
    assert.ok(again.lines.includes('pref saveControl = 1'), again.lines.join('\n'));
    // A reload of that page keeps it too, and a new profile does not have it.
    await again.page.reload();
    await again.page.waitForFunction('window.quorvelConsoleDone !== undefined', { timeout: 60000 });
    assert.ok((await again.page.evaluate(() => window.quorvelConsole)).includes('pref saveControl = 1'));
    await context.close();
    const other = await freshContext();
    const fresh = await runInPage(other, server, '?script=fixtures/print_control.txt&headless');
    assert.ok(fresh.lines.includes('pref saveControl = 0'), fresh.lines.join('\n'));
    await other.close();
  });
});

describe('the screens look as they do natively', () => {
  for (const [name, shot] of [['menu', 'menu.png'], ['level_1', 'level_1.png']]) {
    test(name, async () => {
      const script = join(fixtureFolder, `screenshot_${name}.txt`);
      const native = runNative(script, { offscreen: true, keep: true });
      assert.equal(native.status, 0, native.stderr);
      const context = await freshContext();
      const run = await runInPage(context, server, `?script=fixtures/screenshot_${name}.txt`);
      assert.equal(run.status, 0, run.lines.join('\n'));
      const canvas = await run.page.$('#canvas');
      const browserShot = await canvas.screenshot({ type: 'png' });
      const nativeShot = readFileSync(join(native.data, shot));
      const comparison = await compareLayout(run.page, nativeShot, browserShot);
      await context.close();
      assert.ok(comparison.meanDifference < 0.06,
                `mean difference ${comparison.meanDifference.toFixed(3)} of the downscaled pictures`);
    });
  }
});
