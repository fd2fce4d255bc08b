// What the browser tests and benchmarks share: the page served on
// 127.0.0.1, Debian's Chromium driven by puppeteer-core, console scripts
// run in the page and in the native headless program, and the comparison
// of what both printed.
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { after, before } from 'node:test';
import { fileURLToPath } from 'node:url';

import { startServer } from '../../tools/web/serve.mjs';

export const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const build = resolve(process.env.QV_BUILD || join(root, 'build'));
export const pageFolder = join(build, 'web');
export const scenarioFolder = join(root, 'tests/scenarios');
export const fixtureFolder = join(root, 'tests/web/scripts');
// The native program the page is compared with.
export const nativeProgram = process.env.QV_NATIVE_QUORVEL || join(build, 'test/app/quorvel');

// puppeteer-core is installed by `make web-node-modules` outside the tree.
function loadPuppeteer() {
  const modules = resolve(process.env.QV_NODE_MODULES || join(build, 'web-node/node_modules'));
  return createRequire(join(modules, 'index.js'))('puppeteer-core');
}

export async function startPage() {
  return startServer(pageFolder, 0, { '/scenarios/': scenarioFolder, '/fixtures/': fixtureFolder });
}

export function pageAddress(server, query = '') {
  return `http://127.0.0.1:${server.address().port}/${query}`;
}

export async function launchBrowser() {
  const puppeteer = loadPuppeteer();
  return puppeteer.launch({
    executablePath: process.env.QV_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio',
           '--window-size=1280,720'],
  });
}

// The page served and Chromium started once for the tests of a file, both
// closed after them: the tests read `served.server` and `served.browser`.
export function serveThePageToTheseTests() {
  const served = { server: undefined, browser: undefined };
  before(async () => {
    served.server = await startPage();
    served.browser = await launchBrowser();
  });
  after(async () => {
    await served.browser?.close();
    served.server?.close();
  });
  return served;
}

// Everything a page says that counts as an error: console errors, uncaught
// exceptions, failed requests.
export function watchErrors(page) {
  const errors = [];
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push('console: ' + message.text());
  });
  page.on('pageerror', (error) => errors.push('exception: ' + error.message));
  page.on('requestfailed', (request) => errors.push('request failed: ' + request.url()));
  page.on('response', (response) => {
    if (response.status() >= 400) errors.push(`${response.status()}: ${response.url()}`);
  });
  return errors;
}

// Runs `query`'s script in a new page of `context` and waits for its end;
// `prepare(page)` runs before the page loads.
export async function runInPage(context, server, query, { timeout = 600000, prepare } = {}) {
  const page = await context.newPage();
  await page.setViewport({ width: 1280, height: 720 });
  const errors = watchErrors(page);
  if (prepare) await prepare(page);
  // A page that throws does not end its script: stop waiting at once.
  const thrown = new Promise((_, fail) => page.once('pageerror', (error) => fail(error)));
  await page.goto(pageAddress(server, query));
  await Promise.race([page.waitForFunction('window.quorvelConsoleDone !== undefined', { timeout, polling: 200 }),
                      thrown]);
  const result = await page.evaluate(() => ({
    status: window.quorvelConsoleDone,
    lines: window.quorvelConsole,
    time: window.quorvelScriptTime,
  }));
  return { ...result, errors, page };
}

// Runs a script file with the native headless program in a fresh data
// folder, which is also its working folder (screenshots land there).
export function runNative(script, { offscreen = false, keep = false } = {}) {
  const data = mkdtempSync(join(tmpdir(), 'quorvel-native-'));
  const args = ['--headless', '--data-dir', data, '--script', resolve(script)];
  if (offscreen) args.splice(1, 0, '--offscreen');
  const started = performance.now();
  const run = spawnSync(nativeProgram, args, { cwd: data, encoding: 'utf8', maxBuffer: 1 << 28 });
  const milliseconds = performance.now() - started;
  if (!keep) rmSync(data, { recursive: true, force: true });
  return { status: run.status, lines: run.stdout.split('\n').filter((line) => line !== ''), stderr: run.stderr,
           data, milliseconds };
}

// ---- Comparing what was printed --------------------------------------------

// Where WebAssembly's floating point and maths library may differ from the
// native build's in the last bits, and a rolling ball carries that on:
// places and speeds (and the rolling sound's volume, which follows the
// speed) agree within fifteen centimetres, a ball's radius; how far a
// rolling ball has turned about itself does not agree at all, nor which of
// its bounces are hard enough to be heard, so those are left out.
const placeTolerance = 0.15;
const tolerated = /\.(position|localPosition|velocity)$|^playerBall\.AudioSource\.volume$/;
const ballSpin = /^playerBall\.(eulerAngles|Rigidbody\.angularVelocity)$/;
const bounceCue = /^cue (bounceBall_[0-9]+|BounceBall)$/;

function numbers(text) {
  const found = text.match(/^\(?(-?[0-9.e+-]+(, -?[0-9.e+-]+)*)\)?$/);
  return found ? found[1].split(', ').map(Number) : null;
}

// The lines that differ, as "native | browser" pairs; empty when the two
// runs printed the same facts.
export function differences(nativeOutput, browserOutput) {
  const nativeLines = nativeOutput.filter((line) => !bounceCue.test(line));
  const browserLines = browserOutput.filter((line) => !bounceCue.test(line));
  const found = [];
  const count = Math.max(nativeLines.length, browserLines.length);
  for (let i = 0; i < count; ++i) {
    const a = nativeLines[i] ?? '(nothing)';
    const b = browserLines[i] ?? '(nothing)';
    if (a === b) continue;
    const [nameA, valueA] = a.split(' = ');
    const [nameB, valueB] = b.split(' = ');
    if (nameA === nameB && valueA !== undefined && valueB !== undefined) {
      if (ballSpin.test(nameA)) continue;
      const x = numbers(valueA);
      const y = numbers(valueB);
      if (tolerated.test(nameA) && x && y && x.length === y.length &&
          x.every((v, k) => Math.abs(v - y[k]) <= placeTolerance)) {
        continue;
      }
    }
    found.push(`line ${i + 1}: ${a} | ${b}`);
  }
  return found;
}

export function scriptText(file) {
  return readFileSync(file, 'utf8');
}
