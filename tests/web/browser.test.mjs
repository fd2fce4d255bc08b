// The browser build in headless Chromium: the page loads cleanly, starts its
// sound on the first click and fits its canvas to the window; the splash
// leads to the menu; the console scenarios of tests/scenarios print in the
// page what the native headless program prints; a setting survives a reload
// and a closed tab, and a refused storage keeps it in memory; the menu and
// level 1 look as they do natively.
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { compareLayout } from './layout.mjs';
import {
  differences, fixtureFolder, pageAddress, runInPage, runNative, scenarioFolder, serveThePageToTheseTests,
  watchErrors,
} from './support.mjs';

const served = serveThePageToTheseTests();

// A browser context of its own: a fresh profile's storage, as a new player has.
async function freshContext() {
  return served.browser.createBrowserContext();
}

// The page as a player opens it, without a script. Headless Chromium lets
// any page play sound; this page's audio starts suspended, as a browser that
// waits for a gesture starts it.
describe('the page a player opens', () => {
  let context;
  let page;
  let errors;
  const canvasSize = () => page.evaluate(() => [document.getElementById('canvas').width,
                                                document.getElementById('canvas').height]);
  const soundState = () => page.evaluate(() => window.Module.SDL2?.audioContext?.state ?? 'none');

  before(async () => {
    context = await freshContext();
    page = await context.newPage();
    errors = watchErrors(page);
    await page.setViewport({ width: 1280, height: 720 });
    await page.evaluateOnNewDocument(() => {
      const Original = window.AudioContext;
      window.AudioContext = class extends Original {
        constructor(...args) {
          super(...args);
          this.suspend();
        }
      };
      window.webkitAudioContext = window.AudioContext;
    });
    await page.goto(pageAddress(served.server));
    await page.waitForFunction('window.quorvelFirstFrame !== undefined', { timeout: 60000 });
  });

  after(async () => {
    await context?.close();
  });

  test('sound waits for the first click and then plays', async () => {
    // A few frames in, the game has opened its sound but it does not play.
    await new Promise((done) => setTimeout(done, 1000));
    assert.equal(await soundState(), 'suspended');
    await page.mouse.click(640, 360);
    await page.waitForFunction(() => window.Module.SDL2.audioContext.state === 'running', { timeout: 10000 });
  });

  test('the canvas has the window\'s pixels at its density, at most a full-HD frame', async () => {
    for (const [width, height, density, expected] of [
      [1280, 720, 1, [1280, 720]],
      [800, 600, 1, [800, 600]],
      [400, 800, 2, [800, 1600]],
      [1280, 720, 2, [1920, 1080]],
    ]) {
      await page.setViewport({ width, height, deviceScaleFactor: density });
      await page.waitForFunction(([w, h]) => {
        const canvas = document.getElementById('canvas');
        return canvas.width === w && canvas.height === h;
      }, { timeout: 10000 }, expected).catch(() => {});
      assert.deepEqual(await canvasSize(), expected, `${width} x ${height} at ${density} pixels a point`);
    }
  });

  test('played and resized without an error in its console', () => {
    assert.deepEqual(errors, []);
  });
});

describe('the splash', () => {
  test('leads to the menu', async () => {
    const context = await freshContext();
    // The splash lasts five and a half seconds; the menu is up well after.
    const run = await runInPage(context, served.server, '?script=fixtures/splash_to_menu.txt&headless');
    assert.equal(run.status, 0, run.lines.join('\n'));
    assert.deepEqual(run.lines.filter((line) => line.startsWith('scene = ')), ['scene = Splash', 'scene = Menu']);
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
      const run = await runInPage(context, served.server, `?script=scenarios/${name}&headless`);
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
    const change = await runInPage(context, served.server, '?script=fixtures/switch_control.txt&headless');
    assert.equal(change.status, 0, change.lines.join('\n'));
    assert.ok(change.lines.includes('pref saveControl = 1'), change.lines.join('\n'));
    // The tab is closed a second after the change.
    await new Promise((done) => setTimeout(done, 1000));
    await change.page.close();
    const again = await runInPage(context, served.server, '?script=fixtures/print_control.txt&headless');
    assert.equal(again.status, 0, again.lines.join('\n'));
    assert.ok(again.lines.includes('pref saveControl = 1'), again.lines.join('\n'));
    // A reload of that page keeps it too, and a new profile does not have it.
    await again.page.reload();
    await again.page.waitForFunction('window.quorvelConsoleDone !== undefined', { timeout: 60000 });
    assert.ok((await again.page.evaluate(() => window.quorvelConsole)).includes('pref saveControl = 1'));
    await context.close();
    const other = await freshContext();
    const fresh = await runInPage(other, served.server, '?script=fixtures/print_control.txt&headless');
    assert.ok(fresh.lines.includes('pref saveControl = 0'), fresh.lines.join('\n'));
    await other.close();
  });
});

describe('a browser that refuses its storage', () => {
  // As a private window or a full quota refuses it: opening the database throws.
  const refuse = (warnings) => async (page) => {
    page.on('console', (message) => {
      if (message.type() === 'warn') warnings.push(message.text());
    });
    await page.evaluateOnNewDocument(() => {
      IDBFactory.prototype.open = () => {
        throw new DOMException('storage refused', 'SecurityError');
      };
    });
  };

  test('plays on with the saved state in memory, says so once, and keeps nothing', async () => {
    const context = await freshContext();
    const warnings = [];
    const run = await runInPage(context, served.server, '?script=fixtures/switch_control.txt&headless',
                                { prepare: refuse(warnings) });
    assert.equal(run.status, 0, run.lines.join('\n'));
    assert.ok(run.lines.includes('pref saveControl = 1'), run.lines.join('\n'));
    assert.deepEqual(run.errors, []);
    const told = warnings.filter((text) => text.includes('saved state'));
    assert.equal(told.length, 1, warnings.join('\n'));
    assert.match(told[0], /lasts only while this page is open: .*storage refused/);
    await run.page.close();
    // The browser keeps its storage again: what the refused page set is not there.
    const again = await runInPage(context, served.server, '?script=fixtures/print_control.txt&headless');
    assert.ok(again.lines.includes('pref saveControl = 0'), again.lines.join('\n'));
    await context.close();
  });
});

describe('every level', () => {
  test('opens, starts and rolls the ball for a few seconds, one after another in one page', async () => {
    const context = await freshContext();
    const run = await runInPage(context, served.server, '?script=fixtures/every_level.txt&headless');
    await context.close();
    assert.equal(run.status, 0, run.lines.slice(-30).join('\n'));
    assert.deepEqual(run.errors, []);
    const levels = Array.from({ length: 30 }, (_, i) => i + 1);
    assert.deepEqual(run.lines.filter((line) => line.startsWith('scene = ')),
                     levels.map((level) => `scene = Level_${level}`));
    assert.deepEqual(run.lines.filter((line) => line.startsWith('gameplay.active = ')),
                     levels.map(() => 'gameplay.active = true'));
    // The run is live when the steering starts; two places a level, before and after it.
    const places = run.lines.filter((line) => line.startsWith('playerBall.position = '))
      .map((line) => line.replace(/^.*\(|\).*$/g, '').split(', ').map(Number));
    assert.equal(places.length, 60);
    for (const level of levels) {
      const [from, to] = [places[2 * level - 2], places[2 * level - 1]];
      const rolled = Math.hypot(to[0] - from[0], to[2] - from[2]);
      assert.ok(rolled > 1, `level ${level}: the ball rolled ${rolled.toFixed(2)} m, from ${from} to ${to}`);
    }
  });
});

describe('the screens look as they do natively', () => {
  for (const [name, shot] of [['menu', 'menu.png'], ['level_1', 'level_1.png']]) {
    test(name, async () => {
      const script = join(fixtureFolder, `screenshot_${name}.txt`);
      const native = runNative(script, { offscreen: true, keep: true });
      assert.equal(native.status, 0, native.stderr);
      const context = await freshContext();
      const run = await runInPage(context, served.server, `?script=fixtures/screenshot_${name}.txt`);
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
