// Sharing a finished level from the browser, on a phone with a notch:
// level 1 is played from the menu to the basket, its finish panel checked as
// every screen is, and the share button pressed with the player's tap. The
// share sheet gets the real picture and the exact text; where it refuses
// files it gets the text; where it is missing or the moment of the tap has
// passed, the picture is downloaded and the text copied.
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { compareLayout } from './layout.mjs';
import { ask, look, notched, phone, phonePage, shotFolder } from './phone_page.mjs';
import { root, scenarioFolder, serveThePageToTheseTests } from './support.mjs';

const served = serveThePageToTheseTests();

// The browser's side of sharing, as the test answers it: navigator.share
// records what it was handed (and, as a browser does, refuses without the
// player's tap just before), navigator.canShare takes files only when told
// to, and the clipboard records what it was given. `window.quorvelSheet`
// says what this browser offers: 'files', 'text' (a sheet without files),
// 'late' (the moment of the tap has passed) or 'none'.
function recordSharing() {
  window.quorvelSheet = 'files';
  window.quorvelShared = [];
  window.quorvelCopied = [];
  window.quorvelSharing = Promise.resolve();
  const share = (data) => {
    if (window.quorvelSheet === 'late' || !navigator.userActivation.isActive) {
      return Promise.reject(new DOMException('Must be handling a user gesture to perform a share request.',
                                             'NotAllowedError'));
    }
    window.quorvelSharing = (async () => {
      const files = [];
      for (const file of data.files || []) {
        const bytes = new Uint8Array(await file.arrayBuffer());
        let binary = '';
        for (const byte of bytes) binary += String.fromCharCode(byte);
        files.push({ name: file.name, type: file.type, png: btoa(binary) });
      }
      window.quorvelShared.push({ text: data.text, title: data.title, files });
    })();
    return window.quorvelSharing;
  };
  Object.defineProperty(navigator, 'share', {
    configurable: true, get: () => (window.quorvelSheet === 'none' ? undefined : share),
  });
  Object.defineProperty(navigator, 'canShare', {
    configurable: true,
    get: () => (window.quorvelSheet === 'none' ? undefined
      : (data) => !data.files || window.quorvelSheet !== 'text'),
  });
  Object.defineProperty(navigator, 'clipboard', {
    configurable: true, value: { writeText: async (text) => { window.quorvelCopied.push(text); } },
  });
}

function pngSize(bytes) {
  assert.equal(bytes.subarray(1, 4).toString('latin1'), 'PNG');
  return [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
}

function storeLink(name) {
  const source = readFileSync(join(root, 'game/services/store_links.h'), 'utf8');
  return source.match(new RegExp(`${name} = "([^"]+)"`))[1];
}

describe('sharing a finished level from the browser', () => {
  let opened;
  let downloads;
  let shareButton;
  const shareText = `I Finished Level 1 in #Quorvel\nAppStore: ${storeLink('appStoreUrl')}\n` +
                    `GooglePlay: ${storeLink('googlePlayUrl')}`;

  before(async () => {
    opened = await phonePage(served, '?console', { insets: notched, prepare: (page) => page.evaluateOnNewDocument(recordSharing) });
    const { context, page } = opened;
    downloads = mkdtempSync(join(tmpdir(), 'quorvel-downloads-'));
    const browserSession = await served.browser.target().createCDPSession();
    await browserSession.send('Browser.setDownloadBehavior', {
      behavior: 'allowAndName', downloadPath: downloads, browserContextId: context.id, eventsEnabled: true,
    });
    // A phone lying on the table: its sensor's readings make tilt the
    // control; then level 1 from the menu to the basket, as the scenario plays it.
    await page.evaluate(() => window.dispatchEvent(new DeviceMotionEvent('devicemotion', {
      accelerationIncludingGravity: { x: 0, y: 0, z: 9.80665 }, acceleration: { x: 0, y: 0, z: 0 }, interval: 16,
    })));
    const route = readFileSync(join(scenarioFolder, 'level_1_to_the_basket.txt'), 'utf8').split('\n')
      .filter((line) => line.trim() && !line.startsWith('#') && !line.startsWith('print'));
    await page.evaluate((lines) => Promise.all(lines.map((line) => window.quorvelAsk(line))), route);
    assert.equal((await ask(page, 'print finish'))['finish.activeInHierarchy'], 'true');
    const { problems, shown } = await look(page, opened.cdp, 'finish-panel', 'finishShare/Share');
    assert.deepEqual(problems, []);
    shareButton = shown.controls.find(({ path }) => path.endsWith('finishShare/Share')).rect;
  });

  after(async () => {
    await opened?.context.close();
    if (downloads) rmSync(downloads, { recursive: true, force: true });
  });

  // The player's tap on the share button, where the page shows it.
  async function tapShare(page) {
    const [x, y, w, h] = shareButton;
    const perCss = (await page.evaluate(() => document.getElementById('canvas').width)) / phone.width;
    await page.touchscreen.tap((x + w / 2) / perCss, phone.height - (y + h / 2) / perCss);
    // The tap, the capture a few frames later, the wait for its file.
    await ask(page, 'wait 0.5');
  }

  const downloaded = () => readdirSync(downloads).filter((name) => !name.endsWith('.crdownload'));

  test('hands the screenshot and the text to the share sheet, the text alone where it takes no files, and falls back to a download and the clipboard', async () => {
    const { page, errors } = opened;
    const [canvasWidth, canvasHeight] = await page.evaluate(() => [document.getElementById('canvas').width,
                                                                   document.getElementById('canvas').height]);
    const onScreen = Buffer.from((await opened.cdp.send('Page.captureScreenshot', { format: 'png' })).data, 'base64');
    for (const [sheet, expected] of [
      ['files', { shared: 'picture and text' }],
      ['text', { shared: 'text' }],
      ['none', { shared: 'nothing', downloaded: true }],
      ['late', { shared: 'nothing', downloaded: true }],
    ]) {
      await page.evaluate((answer) => {
        window.quorvelSheet = answer;
        window.quorvelShared = [];
        window.quorvelCopied = [];
      }, sheet);
      const before = downloaded().length;
      await tapShare(page);
      if (expected.downloaded) {
        await page.waitForFunction(() => window.quorvelCopied.length > 0, { timeout: 10000 });
        const deadline = Date.now() + 10000;
        while (downloaded().length === before && Date.now() < deadline) await new Promise((done) => setTimeout(done, 100));
      }
      const { shared, copied, notice } = await page.evaluate(async () => ({
        shared: await window.quorvelSharing.then(() => window.quorvelShared), copied: window.quorvelCopied,
        notice: document.getElementById('shared').hidden ? '' : document.getElementById('shared').textContent,
      }));
      if (expected.shared === 'nothing') {
        assert.deepEqual(shared, [], sheet);
      } else {
        assert.equal(shared.length, 1, sheet);
        assert.equal(shared[0].text, shareText, sheet);
        assert.equal(shared[0].files.length, expected.shared === 'text' ? 0 : 1, sheet);
      }
      if (expected.shared === 'picture and text') {
        const { name, type, png } = shared[0].files[0];
        assert.deepEqual([name, type], ['screenshot.png', 'image/png']);
        const picture = Buffer.from(png, 'base64');
        assert.deepEqual(pngSize(picture), [canvasWidth, canvasHeight]);
        // The finish panel as the screen showed it.
        const { meanDifference } = await compareLayout(page, picture, onScreen);
        assert.ok(meanDifference < 0.06, `the shared picture differs from the screen by ${meanDifference.toFixed(3)}`);
      }
      if (expected.downloaded) {
        assert.deepEqual(copied, [shareText], sheet);
        const files = downloaded();
        assert.equal(files.length, before + 1, `${sheet}: downloads ${files}`);
        const newest = files.map((name) => join(downloads, name))
          .sort((a, b) => statSync(b).mtimeMs - statSync(a).mtimeMs)[0];
        assert.deepEqual(pngSize(readFileSync(newest)), [canvasWidth, canvasHeight], sheet);
        assert.equal(notice, 'Screenshot saved, text copied', sheet);
        if (sheet === 'none') {
          const { data } = await opened.cdp.send('Page.captureScreenshot', { format: 'png' });
          writeFileSync(join(shotFolder, 'finish-panel-shared.png'), Buffer.from(data, 'base64'));
        }
      } else {
        assert.deepEqual(copied, [], sheet);
        assert.equal(downloaded().length, before, sheet);
      }
    }
    assert.deepEqual(errors, []);
  });
});
