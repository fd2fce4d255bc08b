// A phone held in landscape, as headless Chromium emulates it for the
// browser tests (844 × 390 CSS pixels at three device pixels each, touch
// only), and the page driven line by line by the automation console
// (?console: time moves only when a line says so).
import { mkdirSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';

import { pageAddress, pageFolder, watchErrors } from './support.mjs';

export const phone = { width: 844, height: 390, deviceScaleFactor: 3 };
// In CSS pixels, as a phone with a notch held with its top to the left has them.
export const notched = { top: 0, right: 0, bottom: 21, left: 47 };

// The phone's screen turned by `angle` (90: its top to the left, 270: to
// the right), as Chromium emulates it for the page.
export async function turnScreen(cdp, angle) {
  await cdp.send('Emulation.setDeviceMetricsOverride', {
    ...phone, mobile: true,
    screenOrientation: { type: angle === 270 ? 'landscapeSecondary' : 'landscapePrimary', angle },
  });
}

// A new page of a fresh profile as a phone has it: touch, no mouse, the
// screen at `angle`. `motionAnswer` makes the browser ask for the motion
// sensor as iOS does, and answer so; `prepare(page)` runs before it loads.
export async function phonePage(served, query, { angle = 90, motionAnswer, insets, prepare } = {}) {
  const context = await served.browser.createBrowserContext();
  const page = await context.newPage();
  const errors = watchErrors(page);
  const cdp = await page.createCDPSession();
  await turnScreen(cdp, angle);
  await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  // The one app in front keeps its focus while the test's other pages come and go.
  await cdp.send('Emulation.setFocusEmulationEnabled', { enabled: true });
  await cdp.send('Emulation.setEmulatedMedia', {
    features: [{ name: 'pointer', value: 'coarse' }, { name: 'any-pointer', value: 'coarse' },
               { name: 'hover', value: 'none' }, { name: 'any-hover', value: 'none' }],
  });
  if (insets) await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets });
  if (motionAnswer) {
    await page.evaluateOnNewDocument((answer) => {
      window.quorvelMotionAsked = 0;
      DeviceMotionEvent.requestPermission = () => {
        window.quorvelMotionAsked += 1;
        return Promise.resolve(answer);
      };
    }, motionAnswer);
  }
  if (prepare) await prepare(page);
  await page.goto(pageAddress(served.server, query));
  // In front and focused, as the phone's one page is.
  await page.bringToFront();
  await page.waitForFunction('window.quorvelFirstFrame !== undefined', { timeout: 60000 });
  return { context, page, cdp, errors };
}

// Runs one console line in the page; what it printed, line by line.
export async function askLines(page, line) {
  // A page that stopped drawing frames answers nothing: say which line waited.
  let timer;
  const late = new Promise((_, fail) => {
    timer = setTimeout(() => fail(new Error(`no answer to "${line}"`)), 60000);
  });
  const printed = await Promise.race([page.evaluate((l) => window.quorvelAsk(l), line), late])
    .finally(() => clearTimeout(timer));
  return printed;
}

// The same, as name → value.
export async function ask(page, line) {
  return Object.fromEntries((await askLines(page, line)).map((text) => text.split(' = ')));
}

export function vector(text) {
  return text.replace(/[()]/g, '').split(', ').map(Number);
}

// ---- What a screen shows ------------------------------------------------------

// The pictures of the screens, for a person to look at.
export const shotFolder = join(dirname(pageFolder), 'phone-screens');
// A thumb's reach, in CSS pixels.
export const smallestControl = 44;

// `button PATH = (x, y, w, h)[ greyed]` and `text PATH = (x, y, w, h) "…"`,
// in the canvas's pixels from its bottom-left corner.
export function parseUi(lines) {
  const shown = { controls: [], texts: [] };
  for (const line of lines) {
    const found = line.match(/^(button|text|ui\.screen|ui\.safeArea) ?(.*?) = \(([^)]*)\)(.*)$/);
    if (!found) continue;
    const numbers = found[3].split(', ').map(Number);
    if (found[1] === 'ui.screen') shown.screen = numbers;
    else if (found[1] === 'ui.safeArea') shown.safeArea = numbers;
    else (found[1] === 'button' ? shown.controls : shown.texts).push({ path: found[2], rect: numbers, rest: found[4] });
  }
  return shown;
}

function inside([x, y, w, h], [ax, ay, aw, ah]) {
  const slack = 0.5;
  return x >= ax - slack && y >= ay - slack && x + w <= ax + aw + slack && y + h <= ay + ah + slack;
}

// What is wrong with the screen shown now, one line per fault.
export function faults(name, shown) {
  const [width, height] = shown.screen;
  const perCss = width / phone.width;
  const found = [];
  for (const { path, rect } of shown.controls) {
    if (!inside(rect, [0, 0, width, height])) found.push(`${name}: ${path} (${rect}) is clipped off the screen`);
    else if (!inside(rect, shown.safeArea)) found.push(`${name}: ${path} (${rect}) is under the notch or the home bar`);
    const [w, h] = [rect[2] / perCss, rect[3] / perCss];
    if (w < smallestControl || h < smallestControl) {
      found.push(`${name}: ${path} is ${w.toFixed(1)} x ${h.toFixed(1)} CSS px`);
    }
  }
  for (const { path, rect, rest } of shown.texts) {
    if (!inside(rect, shown.safeArea)) found.push(`${name}: the text ${path}${rest} (${rect}) is outside the safe area`);
  }
  return found;
}

// Photographs the screen and checks it; `shows` is a control it must offer.
// Photographs the screen as the phone shows it (the emulated screen, not
// puppeteer's window) and checks it; `shows` names a control or a text it
// must show.
export async function look(page, cdp, name, shows) {
  mkdirSync(shotFolder, { recursive: true });
  await ask(page, 'frames 1');
  const shown = parseUi(await askLines(page, 'print ui'));
  const { data } = await cdp.send('Page.captureScreenshot', { format: 'png' });
  writeFileSync(join(shotFolder, name + '.png'), Buffer.from(data, 'base64'));
  const problems = faults(name, shown);
  if (![...shown.controls, ...shown.texts].some(({ path }) => path.endsWith(shows))) {
    problems.push(`${name}: no ${shows} among ${shown.controls.map(({ path }) => path).join(', ')}`);
  }
  return { problems, shown };
}

