// The browser build as a phone plays it, in headless Chromium emulating a
// phone held in landscape (844 × 390 CSS pixels at three device pixels
// each, touch only): the page is driven line by line by the automation
// console (?console, time moves only when a line says so) while the test
// sends the browser's own events: device motion, touches, the back gesture.
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { startServer } from '../../tools/web/serve.mjs';
import { ask, notched, phone, phonePage, turnScreen, vector } from './phone_page.mjs';
import { pageAddress, pageFolder, serveThePageToTheseTests, watchErrors } from './support.mjs';

const served = serveThePageToTheseTests();

const standardGravity = 9.80665;

// Gravity as the player sees it on the picture (x to its right, y to its
// top, z out of the screen, in g), as the browser reports it: the push that
// holds the phone up, in m/s², in the phone's own upright axes, of which the
// picture is turned `angle` degrees counter-clockwise.
function deviceReading([x, y, z], angle) {
  const turn = (angle * Math.PI) / 180;
  const c = Math.cos(turn);
  const s = Math.sin(turn);
  return [-(x * c + y * s) * standardGravity, -(-x * s + y * c) * standardGravity, -z * standardGravity];
}

async function hold(page, gravity, angle) {
  const [x, y, z] = deviceReading(gravity, angle);
  await page.evaluate((x, y, z) => {
    window.dispatchEvent(new DeviceMotionEvent('devicemotion', {
      accelerationIncludingGravity: { x, y, z }, acceleration: { x: 0, y: 0, z: 0 }, interval: 16,
    }));
  }, x, y, z);
}

function unit([x, y, z]) {
  const length = Math.hypot(x, y, z);
  return [x / length, y / length, z / length];
}

// Held up towards the face, 30 degrees from upright; then tipped to the
// right and away a little.
const comfortable = unit([0, -0.866, -0.5]);
const tipped = unit([0.12, -0.78, -0.62]);

// Level 1 from its start screen: the pose at the tap is level, then the
// tipped pose steers for one and a half seconds. Where the ball went.
async function rollFromTheStart(page, steer) {
  const shown = await ask(page, 'print TapSkipControl');
  if (shown['TapSkipControl.activeInHierarchy'] === 'true') {
    await ask(page, 'tap TapSkipControl');
    await ask(page, 'wait 2');
  }
  await steer('comfortable');
  await ask(page, 'tap TapToStart');
  await ask(page, 'wait 0.5');
  const start = vector((await ask(page, 'print playerBall'))['playerBall.position']);
  await steer('tipped');
  await ask(page, 'wait 1.5');
  const ball = await ask(page, 'print playerBall');
  const end = vector(ball['playerBall.position']);
  return { moved: [end[0] - start[0], end[2] - start[2]], tiltX: Number(ball['playerBall.Accelerometer.tilt_x']) };
}

describe('tilting the phone', () => {
  test('steers the ball as the console tilt does, whichever side of the phone is down', async () => {
    const { context, page, cdp, errors } = await phonePage(served, '?console&level=1');
    const poses = { comfortable, tipped };
    await hold(page, comfortable, 90);
    await ask(page, 'wait 6');
    // Readings came: tilt is offered.
    const choice = await ask(page, 'print controlTiltBtn');
    assert.equal(choice['controlTiltBtn.active'], 'true');

    const bySensor = await rollFromTheStart(page, (pose) => hold(page, poses[pose], 90));
    await ask(page, 'load Level_1');
    await ask(page, 'wait 6');
    const byConsole = await rollFromTheStart(page, (pose) => ask(page, 'tilt ' + poses[pose].join(' ')));
    // The phone turned round: the picture turns with it, so the same tilt
    // of the picture steers the same way.
    await turnScreen(cdp, 270);
    await ask(page, 'load Level_1');
    await ask(page, 'wait 6');
    const turnedRound = await rollFromTheStart(page, (pose) => hold(page, poses[pose], 270));

    const distance = Math.hypot(...byConsole.moved);
    assert.ok(distance > 0.5, `the console's tilt rolled the ball ${distance} m`);
    assert.ok(byConsole.tiltX > 0.05, `tilt_x ${byConsole.tiltX}`);
    for (const [name, run] of [['the sensor', bySensor], ['the sensor, turned round', turnedRound]]) {
      const apart = Math.hypot(run.moved[0] - byConsole.moved[0], run.moved[1] - byConsole.moved[1]);
      assert.ok(apart < 0.1 * distance,
                `${name} rolled the ball by (${run.moved}), the console's tilt by (${byConsole.moved})`);
      assert.ok(Math.abs(run.tiltX - byConsole.tiltX) < 0.01, `${name}: tilt_x ${run.tiltX}, ${byConsole.tiltX}`);
    }
    assert.deepEqual(errors, []);
    await context.close();
  });
});

describe('a phone without tilt', () => {
  test('a refused motion sensor leaves the joystick, which steers with touches', async () => {
    const { context, page, errors } = await phonePage(served, '?console&level=1', { motionAnswer: 'denied' });
    await hold(page, comfortable, 90);
    await ask(page, 'wait 6');
    assert.equal((await ask(page, 'print controlTiltBtn'))['controlTiltBtn.active'], 'true');
    // The first tap asks, and the answer comes back refused.
    await page.touchscreen.tap(422, 40);
    await page.waitForFunction('window.quorvelMotionAsked === 1');
    await hold(page, comfortable, 90);
    await ask(page, 'frames 2');
    const choice = { ...(await ask(page, 'print controlTiltBtn')),
                     ...(await ask(page, 'print controlScreen/tiltUnavailable/hint')) };
    assert.equal(choice['controlTiltBtn.active'], 'false');
    assert.equal(choice['controlScreen/tiltUnavailable/hint.Text.text'], '"tilt is not available"');
    await ask(page, 'tap TapSkipControl');
    await ask(page, 'wait 2');
    await ask(page, 'tap TapToStart');
    await ask(page, 'wait 0.5');
    assert.equal((await ask(page, 'print joystick'))['joystick.active'], 'true');
    const start = vector((await ask(page, 'print playerBall'))['playerBall.position']);

    // A thumb on the joystick's corner drags to the right, and a second
    // finger swipes the camera round at the same time.
    const thumb = await page.touchscreen.touchStart(100, 300);
    await ask(page, 'frames 2');
    await thumb.move(160, 300);
    await ask(page, 'frames 2');
    const swipe = await page.touchscreen.touchStart(600, 200);
    await ask(page, 'frames 2');
    await swipe.move(520, 200);
    await ask(page, 'frames 2');
    const swiping = { ...(await ask(page, 'print joystick')), ...(await ask(page, 'print joystickCanvas/swipeArea')) };
    await swipe.end();
    await ask(page, 'wait 1');
    const held = { ...(await ask(page, 'print joystick')), ...(await ask(page, 'print playerBall')) };
    await thumb.end();
    await ask(page, 'frames 2');
    const stick = vector(held['joystick.Joystick.inputVector']);
    assert.ok(stick[0] > 0.5, `the joystick reads (${stick})`);
    assert.ok(Number(held['playerBall.Controller.h']) > 0.1, held['playerBall.Controller.h']);
    const end = vector(held['playerBall.position']);
    const distance = Math.hypot(end[0] - start[0], end[2] - start[2]);
    assert.ok(distance > 0.3, `the ball rolled ${distance} m`);
    // The second finger reached the swipe area while the thumb held the stick.
    assert.ok(Number(swiping['joystickCanvas/swipeArea.SwipeArea.touchId']) > 0,
              swiping['joystickCanvas/swipeArea.SwipeArea.touchId']);
    assert.ok(vector(swiping['joystick.Joystick.inputVector'])[0] > 0.5, swiping['joystick.Joystick.inputVector']);
    assert.equal((await ask(page, 'print joystick'))['joystick.Joystick.inputVector'], '(0, 0)');
    assert.deepEqual(errors, []);
    await context.close();
  });
});

describe('the page around a live level', () => {
  let opened;
  before(async () => {
    // A phone with a notch on the left and a home bar below.
    opened = await phonePage(served, '?console&level=1', { insets: notched });
    const { page } = opened;
    await ask(page, 'wait 6');
    await ask(page, 'tap TapSkipControl');
    await ask(page, 'wait 2');
    await ask(page, 'tap TapToStart');
    await ask(page, 'wait 1');
  });
  after(async () => opened?.context.close());

  async function paused(page) {
    const state = { ...(await ask(page, 'print timescale')), ...(await ask(page, 'print pause')),
                    ...(await ask(page, 'print input')) };
    return { timescale: state.timescale, panel: state['pause.activeInHierarchy'], focus: state['input.focus'] };
  }

  async function resume(page) {
    await ask(page, 'wait 0.5');
    await ask(page, 'tap pause/Resume');
    await ask(page, 'wait 3');
    assert.deepEqual(await paused(page), { timescale: '1', panel: 'false', focus: 'true' });
  }

  test("the safe area comes from the page's insets and the level's controls keep to it", async () => {
    const { page } = opened;
    const state = { ...(await ask(page, 'print input')), ...(await ask(page, 'print levelHud/gameplay')) };
    // The canvas has two pixels to each CSS pixel here (its density is capped).
    const [width, height] = vector(state['input.screen']);
    const ratio = width / phone.width;
    assert.deepEqual(vector(state['input.safeArea']),
                     [notched.left * ratio, notched.bottom * ratio, width - (notched.left + notched.right) * ratio,
                      height - (notched.top + notched.bottom) * ratio]);
    const anchorMin = vector(state['levelHud/gameplay.RectTransform.anchorMin']);
    const anchorMax = vector(state['levelHud/gameplay.RectTransform.anchorMax']);
    assert.ok(Math.abs(anchorMin[0] - notched.left / phone.width) < 1e-3, `${anchorMin}`);
    assert.ok(Math.abs(anchorMin[1] - notched.bottom / phone.height) < 1e-3, `${anchorMin}`);
    assert.ok(Math.abs(anchorMax[0] - (1 - notched.right / phone.width)) < 1e-3, `${anchorMax}`);
  });

  test('the back gesture pauses the level and does not leave the page', async () => {
    const { page } = opened;
    const address = page.url();
    assert.deepEqual(await paused(page), { timescale: '1', panel: 'false', focus: 'true' });
    await page.goBack();
    await ask(page, 'frames 2');
    assert.deepEqual(await paused(page), { timescale: '0', panel: 'true', focus: 'true' });
    assert.equal(page.url(), address);
    await resume(page);
  });

  test('the page hidden (another app in front) pauses the level', async () => {
    const { page } = opened;
    // Headless Chromium keeps every page shown: the page is told as a phone
    // tells it when another app comes in front, and again when it comes back.
    await page.evaluate(() => {
      const shown = (visible) => {
        Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (visible ? 'visible' : 'hidden') });
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => !visible });
        document.dispatchEvent(new Event('visibilitychange'));
      };
      shown(false);
      shown(true);
    });
    await ask(page, 'frames 2');
    assert.deepEqual(await paused(page), { timescale: '0', panel: 'true', focus: 'true' });
    await resume(page);
  });

  test('upright, the page asks to turn the phone over the paused game', async () => {
    const { page, cdp } = opened;
    await cdp.send('Emulation.setDeviceMetricsOverride', {
      width: 390, height: 844, deviceScaleFactor: 3, mobile: true,
      screenOrientation: { type: 'portraitPrimary', angle: 0 },
    });
    await ask(page, 'frames 2');
    assert.equal(await page.$eval('#turn', (notice) => !notice.hidden && notice.textContent.includes('turn your phone')),
                 true);
    assert.deepEqual(await paused(page), { timescale: '0', panel: 'true', focus: 'false' });
    await turnScreen(cdp, 90);
    await ask(page, 'frames 2');
    assert.equal(await page.$eval('#turn', (notice) => notice.hidden), true);
    await resume(page);
  });
});

describe('installed on the home screen', () => {
  test('passes the installability check, plays offline after one visit, and a new build replaces the kept one', async () => {
    // A copy of the page on a server of its own, to build anew and to cut.
    const folder = mkdtempSync(join(tmpdir(), 'quorvel-page-'));
    cpSync(pageFolder, folder, { recursive: true });
    const own = await startServer(folder, 0);
    const address = pageAddress(own);
    // The browser's own profile: a private one cannot install.
    const page = await served.browser.newPage();
    const errors = watchErrors(page);
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setFocusEmulationEnabled', { enabled: true });
    await page.goto(address);
    await page.waitForFunction('window.quorvelFirstFrame !== undefined', { timeout: 60000 });
    const kept = () => page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      return (await caches.keys()).filter((name) => name.startsWith('quorvel-'));
    });
    const first = await kept();
    assert.equal(first.length, 1, first.join(', '));
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    const manifest = await page.evaluate(async () => (await fetch('quorvel.webmanifest')).json());
    assert.equal(manifest.orientation, 'landscape');
    assert.equal(manifest.display, 'fullscreen');

    // A new build: another page and the worker's new digest. The next visit
    // still starts the kept build, and the new one is kept in its place.
    const worker = join(folder, 'service_worker.js');
    writeFileSync(worker, readFileSync(worker, 'utf8').replace(/const version = '([0-9a-f]+)'/, "const version = '$1next'"));
    const index = join(folder, 'index.html');
    writeFileSync(index, readFileSync(index, 'utf8').replace('</body>', '<!-- the next build -->\n</body>'));
    await page.reload();
    await page.waitForFunction('window.quorvelFirstFrame !== undefined', { timeout: 60000 });
    await page.waitForFunction(async (old) => {
      const names = (await caches.keys()).filter((name) => name.startsWith('quorvel-'));
      return names.length === 1 && names[0] !== old;
    }, { timeout: 30000, polling: 200 }, first[0]);

    own.closeAllConnections();
    await new Promise((done) => own.close(done));
    await page.goto(address + '?console');
    await page.waitForFunction('window.quorvelFirstFrame !== undefined', { timeout: 60000 });
    // A phone lying on the table: its sensor's readings make tilt the control.
    await hold(page, [0, 0, -1], 0);
    assert.ok((await page.content()).includes('the next build'));
    await ask(page, 'set pref privacyConsent int 1');
    await ask(page, 'wait 9');
    assert.equal((await ask(page, 'print scene')).scene, 'Menu');
    await ask(page, 'tap Play');
    await ask(page, 'wait 6.5');
    await ask(page, 'tap TapSkipControl');
    await ask(page, 'wait 2');
    await ask(page, 'tap TapToStart');
    await ask(page, 'wait 0.5');
    await ask(page, 'tilt 0 0.3 -0.95');
    await ask(page, 'wait 1');
    const ball = await ask(page, 'print playerBall');
    assert.equal((await ask(page, 'print scene')).scene, 'Level_1');
    assert.ok(Math.hypot(...vector(ball['playerBall.Rigidbody.velocity'])) > 0.5, ball['playerBall.Rigidbody.velocity']);
    assert.deepEqual(errors, []);
    await page.close();
    rmSync(folder, { recursive: true, force: true });
  });
});
