// The browser build's figures: the game's time per frame (engine and game,
// nothing drawn) in headless Chromium beside the native release build's,
// for level 1 and level 20; the page's transfer size, gzipped; and how long
// after navigation the page draws its first frame.
//   node tests/web/bench.mjs        (make bench-web)
//
// The frames are timed the same way on both sides: a long stretch of play
// (ten minutes of the level, 36000 frames, so that the browser's clock,
// coarsened to 0.1 ms, and a busy machine's noise are small beside it) after
// a minute of play that lets the browser finish compiling the hot code to
// its optimised tier, as it has for a player who has played a while; each
// side measured by a clock around the frames alone, without the start of the
// program or of the page, and the best of several tries.
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';

import { startServer } from '../../tools/web/serve.mjs';
import { launchBrowser, pageFolder, root, runInPage } from './support.mjs';

const nativeProgram = process.env.QV_NATIVE_RELEASE || join(root, 'build/release/app/quorvel');
const levels = [1, 20];
const warmUp = 60;     // seconds of the level before the measured stretch
const stretch = 600;   // seconds of the level timed
const tries = 7;

const scripts = mkdtempSync(join(tmpdir(), 'quorvel-bench-'));
function script(level) {
  const name = `level_${level}.txt`;
  writeFileSync(join(scripts, name), `load Level_${level}\nwait ${warmUp}\nwait ${stretch}\n`);
  return name;
}

// Milliseconds the native headless program spends on the stretch: it reads
// the console's lines from standard input and answers each `print scene`
// at once, so the stretch is timed from the answer before it to the one
// after it.
function nativeRun(level) {
  return new Promise((resolve, reject) => {
    const data = mkdtempSync(join(tmpdir(), 'quorvel-bench-data-'));
    const child = spawn(nativeProgram, ['--headless', '--data-dir', data, '--script', '-'],
                        { stdio: ['pipe', 'pipe', 'pipe'] });
    const marks = [];
    let pending = '';
    let errors = '';
    child.stderr.on('data', (chunk) => { errors += chunk; });
    child.stdout.on('data', (chunk) => {
      pending += chunk;
      for (let end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
        const line = pending.slice(0, end);
        pending = pending.slice(end + 1);
        if (line !== `scene = Level_${level}`) continue;
        marks.push(performance.now());
        if (marks.length === 1) child.stdin.write(`wait ${stretch}\nprint scene\n`);
        else child.stdin.end();
      }
    });
    child.on('error', reject);
    child.on('close', (status) => {
      rmSync(data, { recursive: true, force: true });
      if (status !== 0 || marks.length !== 2) {
        reject(new Error(`${nativeProgram} failed on level ${level} (status ${status}): ${errors}`));
      } else {
        resolve(marks[1] - marks[0]);
      }
    });
    child.stdin.write(`load Level_${level}\nwait ${warmUp}\nprint scene\n`);
  });
}

// Milliseconds the page spends on the stretch: the page runs a script's
// lines up to one that moves time in one step and times each step, so the
// stretch's line (the last before the end of the script) is timed alone.
async function browserRun(browser, server, name) {
  const context = await browser.createBrowserContext();
  const run = await runInPage(context, server, `?script=bench/${name}&headless`);
  await context.close();
  if (run.status !== 0) throw new Error(`the page failed on ${name}: ${run.lines.join('\n')}`);
  return run.time.steps.at(-2);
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
  const frames = stretch * 60;
  console.log(`time per frame, ${frames} frames of a level after its first ${warmUp} s, nothing drawn (best of ${tries}):`);
  for (const level of levels) {
    // Taken in turns, so that both sides meet the same spells of a busy machine.
    let native = Infinity;
    let page = Infinity;
    for (let i = 0; i < tries; ++i) {
      native = Math.min(native, (await nativeRun(level)) / frames);
      page = Math.min(page, (await browserRun(browser, server, script(level))) / frames);
    }
    console.log(`  level ${String(level).padEnd(2)}  native ${native.toFixed(4)} ms  browser ${page.toFixed(4)} ms` +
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
