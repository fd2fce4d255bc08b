// The browser build's figures: the game's time per frame (engine and game,
// nothing drawn) in headless Chromium beside the native release build's,
// for level 1 and level 20; the page's transfer size, gzipped; and how long
// after navigation the page draws its first frame.
//   node tests/web/bench.mjs        (make bench-web)
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';

import { startServer } from '../../tools/web/serve.mjs';
import { launchBrowser, pageFolder, root, runInPage } from './support.mjs';

const nativeProgram = process.env.QV_NATIVE_RELEASE || join(root, 'build/release/app/quorvel');
const levels = [1, 20];
const shortRun = 2;   // seconds of the level before the measured stretch
const longRun = 42;   // the same, and forty seconds more
const tries = 5;

const scripts = mkdtempSync(join(tmpdir(), 'quorvel-bench-'));
function script(level, seconds) {
  const name = `level_${level}_${seconds}.txt`;
  writeFileSync(join(scripts, name), `load Level_${level}\nwait ${seconds}\n`);
  return name;
}

// Milliseconds a native run of the script takes, start-up included.
function nativeRun(name) {
  const data = mkdtempSync(join(tmpdir(), 'quorvel-bench-data-'));
  const started = performance.now();
  const run = spawnSync(nativeProgram, ['--headless', '--data-dir', data, '--script', join(scripts, name)]);
  const elapsed = performance.now() - started;
  rmSync(data, { recursive: true, force: true });
  if (run.status !== 0) throw new Error(`${nativeProgram} failed on ${name}: ${run.stderr}`);
  return elapsed;
}

// Milliseconds the page spent running the script.
async function browserRun(browser, server, name) {
  const context = await browser.createBrowserContext();
  const run = await runInPage(context, server, `?script=bench/${name}&headless`);
  await context.close();
  if (run.status !== 0) throw new Error(`the page failed on ${name}: ${run.lines.join('\n')}`);
  return run.time.milliseconds;
}

async function best(measure) {
  let fastest = Infinity;
  for (let i = 0; i < tries; ++i) fastest = Math.min(fastest, await measure());
  return fastest;
}

function pageTransfer() {
  let total = 0;
  const rows = [];
  for (const file of ['index.html', 'quorvel.js', 'quorvel.wasm', 'quorvel.data']) {
    const body = readFileSync(join(pageFolder, file));
    const gzipped = gzipSync(body, { level: 9 }).length;
    total += gzipped;
    rows.push(`  ${file.padEnd(14)} ${(body.length / 1e6).toFixed(2).padStart(6)} MB, gzipped ${(gzipped / 1e6).toFixed(2)} MB`);
  }
  return { total, rows };
}

async function firstFrame(browser, server) {
  const times = [];
  for (let i = 0; i < tries; ++i) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: 1280, height: 720 });
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    await page.waitForFunction('window.quorvelFirstFrame !== undefined', { timeout: 60000 });
    times.push(await page.evaluate(() => window.quorvelFirstFrame));
    await context.close();
  }
  return times.sort((a, b) => a - b)[Math.floor(times.length / 2)];
}

const server = await startServer(pageFolder, 0, { '/bench/': scripts });
const browser = await launchBrowser();
try {
  const frames = (longRun - shortRun) * 60;
  console.log(`time per frame, ${frames} frames of a level after its first ${shortRun} s, nothing drawn (best of ${tries}):`);
  for (const level of levels) {
    const short = script(level, shortRun);
    const long = script(level, longRun);
    const native = ((await best(() => nativeRun(long))) - (await best(() => nativeRun(short)))) / frames;
    const page = ((await best(() => browserRun(browser, server, long))) -
                  (await best(() => browserRun(browser, server, short)))) / frames;
    console.log(`  level ${String(level).padEnd(2)}  native ${native.toFixed(3)} ms  browser ${page.toFixed(3)} ms` +
                `  ratio ${(page / native).toFixed(2)} (goal 1.5 or less)`);
  }
  const transfer = pageTransfer();
  console.log('page transfer:');
  for (const row of transfer.rows) console.log(row);
  console.log(`  total gzipped ${(transfer.total / 1e6).toFixed(2)} MB (goal 4 MB or less)`);
  const first = await firstFrame(browser, server);
  console.log(`first frame ${(first / 1000).toFixed(2)} s after navigation (median of ${tries}; goal 2 s or less)`);
} finally {
  await browser.close();
  server.close();
  rmSync(scripts, { recursive: true, force: true });
}
