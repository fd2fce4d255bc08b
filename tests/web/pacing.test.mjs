// The page paces its frames as the desktop window does: once the menu sits
// idle (only its ball and star turn, a small part of the picture) it runs a
// frame of the game in every other animation frame the browser gives it, a
// phone's battery spared, and input waiting runs the next one at once. The
// page's clock is made to move exactly a sixtieth of a second per animation
// frame, so that what is counted does not depend on how fast the machine draws.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { pageAddress, runInPage, serveThePageToTheseTests, watchErrors } from './support.mjs';

const served = serveThePageToTheseTests();

// Seconds of the page's clock, which moves only with animation frames.
const clock = (page) => page.evaluate(() => performance.now() / 1000);
const waitForClock = (page, seconds) =>
  page.waitForFunction((s) => performance.now() / 1000 >= s, { timeout: 300000, polling: 50 }, seconds);
const frameCounts = (page) => page.evaluate(() => ({ given: window.quorvelFrames.given, ran: window.quorvelFrames.ran }));

describe('an idle menu in the page', () => {
  let context;
  let page;
  let errors;

  before(async () => {
    context = await served.browser.createBrowserContext();
    // Graphics level 2 saved in the profile first, as a player who chose it has it.
    const profile = await runInPage(context, served.server, '?script=fixtures/graphics_level_2.txt&headless');
    assert.equal(profile.status, 0, profile.lines.join('\n'));
    await new Promise((done) => setTimeout(done, 1000));
    await profile.page.close();
    page = await context.newPage();
    errors = watchErrors(page);
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setFocusEmulationEnabled', { enabled: true });
    await page.setViewport({ width: 480, height: 270 });
    await page.evaluateOnNewDocument(() => {
      // One sixtieth of a second per frame of the browser's, whatever its
      // callbacks in that frame; nothing else moves the clock.
      const step = 1000 / 60;
      let now = 0;
      let lastStamp;
      const request = window.requestAnimationFrame.bind(window);
      performance.now = () => now;
      window.requestAnimationFrame = (callback) => request((stamp) => {
        if (stamp !== lastStamp) {
          lastStamp = stamp;
          now += step;
        }
        callback(now);
      });
    });
    await page.goto(pageAddress(served.server));
    await page.bringToFront();
    await page.waitForFunction('window.quorvelFirstFrame !== undefined', { timeout: 60000 });
    // The splash hands over to the menu after about nine seconds, and the
    // menu's opening fade is over two seconds later.
    await waitForClock(page, 13);
  });

  after(async () => {
    await context?.close();
  });

  test('runs a frame of the game in every other animation frame', async () => {
    const start = await frameCounts(page);
    const from = await clock(page);
    await waitForClock(page, from + 2);
    const end = await frameCounts(page);
    const given = end.given - start.given;
    const ran = end.ran - start.ran;
    assert.ok(given >= 120, `${given} animation frames in two seconds of the page's clock`);
    assert.ok(Math.abs(ran - given / 2) <= 2, `${ran} frames of the game in ${given} animation frames`);
    const recent = await page.evaluate(() => window.quorvelFrames.recent.slice(-60));
    assert.ok(recent.filter((f) => f.ran).every((f) => f.calm && !f.input), JSON.stringify(recent));
  });

  test('still turns its ball', async () => {
    const before = await page.screenshot();
    await waitForClock(page, (await clock(page)) + 0.5);
    const later = await page.screenshot();
    assert.ok(!before.equals(later), 'the picture did not change in half a second');
  });

  test('runs the next animation frame at once when input is waiting', async () => {
    // Right after a calm frame, the pointer moves over an empty corner.
    const next = await page.evaluate(() => new Promise((resolve) => {
      const report = Module.quorvelAnimationFrame;
      setTimeout(() => {
        Module.quorvelAnimationFrame = report;
        resolve('no calm frame in twenty seconds');
      }, 20000);
      let moved = false;
      Module.quorvelAnimationFrame = function (ran, calm, input) {
        report(ran, calm, input);
        if (moved) {
          Module.quorvelAnimationFrame = report;
          resolve({ ran: ran === 1, input: input === 1 });
        } else if (ran && calm) {
          moved = true;
          const canvas = document.getElementById('canvas');
          const box = canvas.getBoundingClientRect();
          canvas.dispatchEvent(new MouseEvent('mousemove', {
            bubbles: true, clientX: box.right - 8, clientY: box.bottom - 8,
          }));
        }
      };
    }));
    assert.deepEqual(next, { ran: true, input: true });
  });

  test('paced without an error in its console', () => {
    assert.deepEqual(errors, []);
  });
});
