#!/usr/bin/env node
// Plays the web build in headless Chromium at phone shape: starts a level by touch through the
// menu, runs right while attacking with two fingers held at once, checks that what the fight
// earned is saved in the browser and still there after a reload, and measures the frame time.
// Exits 0 when all of that held; 1 with a message naming the step that failed; 2 on bad usage.
import { existsSync, mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';

import puppeteer from 'puppeteer-core';

import { frameStats, recordFrameTimestamps } from './lib/frames.mjs';
import { BUTTONS, buttonCentre } from './lib/layout.mjs';
import { buttonRect, classify, probeRegions, regionDifferenceInPage, regionSharesInPage, screenOf } from './lib/screen.mjs';
import { readPreferences, readStoredFilesInPage } from './lib/storage.mjs';
import { serveFolder } from './lib/server.mjs';
import { Fingers } from './lib/touch.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const usage = `usage: browser_test.mjs [--build DIR] [--shots DIR] [--chromium PATH] [--limit SECONDS]
                       [--play SECONDS] [--measure SECONDS] [--query STRING]
  --build    the web build folder (default: build/web in the repository)
  --shots    where the screenshots go (default: DIR/../web-test-shots)
  --chromium the browser (default: $CHROMIUM or /usr/bin/chromium)
  --limit    hard time limit for the whole run (default 240)
  --play     longest fight before the level must be won (default 110)
  --measure  seconds of frame timing during the fight (default 5)
  --query    appended to the page address, e.g. "?seed=1"`;

let options;
try {
  ({ values: options } = parseArgs({
    options: {
      build: { type: 'string', default: path.resolve(here, '../../build/web') },
      shots: { type: 'string' },
      chromium: { type: 'string', default: process.env.CHROMIUM ?? '/usr/bin/chromium' },
      limit: { type: 'string', default: '240' },
      play: { type: 'string', default: '110' },
      measure: { type: 'string', default: '5' },
      query: { type: 'string', default: '' },
      help: { type: 'boolean', default: false },
    },
  }));
} catch (e) {
  console.error(`${e.message}\n${usage}`);
  process.exit(2);
}
if (options.help) {
  console.log(usage);
  process.exit(0);
}
const seconds = (name) => {
  const v = Number(options[name]);
  if (!Number.isFinite(v) || v <= 0) {
    console.error(`--${name} wants a positive number of seconds, not "${options[name]}"`);
    process.exit(2);
  }
  return v;
};
const limitS = seconds('limit');
const playS = seconds('play');
const measureS = seconds('measure');
const buildDir = path.resolve(options.build);
const shotsDir = path.resolve(options.shots ?? path.join(buildDir, '..', 'web-test-shots'));

// Phone shape, landscape: a 915x412-point screen at twice the pixels.
const VIEWPORT = { width: 915, height: 412, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true };

class Failure extends Error {}
const fail = (message) => {
  throw new Failure(message);
};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const started = Date.now();
const log = (line) => console.log(`[${((Date.now() - started) / 1000).toFixed(1).padStart(5)} s] ${line}`);

// The page's own report of the running game, where the build gives one.
async function pageState(page) {
  return page.evaluate(() => {
    const p = globalThis.Module?.inkbladePage ?? globalThis.inkbladePage;
    if (!p || typeof p !== 'object') return null;
    const pick = (...names) => names.map((n) => p[n]).find((v) => v !== undefined);
    return { frames: pick('frames', 'frameCount'), scene: pick('scene', 'sceneName'), stopped: pick('stopped', 'exitCode') };
  });
}

// Where the game's canvas sits on the page, in CSS pixels.
async function canvasFrame(page) {
  const box = await page.evaluate(() => {
    const c = document.querySelector('#canvas') ?? document.querySelector('canvas');
    if (!c) return null;
    const r = c.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  return box && box.width > 0 && box.height > 0 ? box : null;
}

async function look(page) {
  const frame = await canvasFrame(page);
  if (!frame) return { screen: 'no canvas', frame };
  const png = await page.screenshot({ encoding: 'base64' });
  const shares = await page.evaluate(
    regionSharesInPage,
    png,
    probeRegions(frame, VIEWPORT.deviceScaleFactor),
    classify.toString(),
  );
  return { screen: screenOf(shares), frame, shares };
}

async function waitForScreen(page, wanted, timeoutMs, what) {
  const until = Date.now() + timeoutMs;
  let last;
  while (Date.now() < until) {
    last = await look(page);
    if (last.screen === wanted) return last;
    await sleep(250);
  }
  fail(`${what}: no ${wanted} screen within ${timeoutMs / 1000} s (last seen: ${last?.screen})`);
}

async function shot(page, name) {
  const file = path.join(shotsDir, `browser_${name}.png`);
  await page.screenshot({ path: file });
  log(`screenshot ${file}`);
}

async function storedPreferences(page) {
  const files = await page.evaluate(readStoredFilesInPage, '/prefs.db');
  if (files.length === 0) return null;
  if (files.length > 1) fail(`more than one stored prefs.db: ${files.map((f) => f.path).join(', ')}`);
  return { path: `${files[0].database}:${files[0].path}`, values: readPreferences(Buffer.from(files[0].base64, 'base64')) };
}

// From the menu into a fight by tapping FIGHT; an advert shown on the way is closed with its
// own close button once it lets itself be closed.
async function startFight(page, fingers, frame) {
  await fingers.tap(buttonCentre(BUTTONS.fight, frame));
  log('tapped FIGHT');
  const until = Date.now() + 30000;
  let advertSince = null;
  let menuSince = Date.now();
  let taps = 1;
  while (Date.now() < until) {
    const seen = await look(page);
    if (seen.screen === 'fight') return seen;
    if (seen.screen === 'advert') {
      advertSince ??= Date.now();
      if (Date.now() - advertSince > 3500) {
        await shot(page, 'advert');
        await fingers.tap(buttonCentre(BUTTONS.adClose, seen.frame));
        log('closed an advert');
        advertSince = null;
      }
    } else if (seen.screen === 'menu' && Date.now() - menuSince > 3000) {
      if (++taps > 3) fail('three taps on FIGHT left the menu up');
      await fingers.tap(buttonCentre(BUTTONS.fight, seen.frame));
      menuSince = Date.now();
      log('tapped FIGHT again');
    }
    await sleep(300);
  }
  return fail('the fight did not start within 30 s of tapping FIGHT');
}

// Installed before the page's own scripts: the most touches the canvas ever saw at once.
function countTouches() {
  globalThis.__touchPeak = 0;
  globalThis.__touchStarts = 0;
  addEventListener(
    'touchstart',
    (e) => {
      globalThis.__touchStarts += 1;
      globalThis.__touchPeak = Math.max(globalThis.__touchPeak, e.touches.length);
    },
    { capture: true, passive: true },
  );
}

async function fight(page, fingers, frame) {
  const right = buttonCentre(BUTTONS.moveRight, frame);
  const attack = buttonCentre(BUTTONS.attack, frame);
  await fingers.press(right);
  await fingers.press(attack);
  log(`holding run-right at (${right.x.toFixed(0)}, ${right.y.toFixed(0)}) and attack at (${attack.x.toFixed(0)}, ${attack.y.toFixed(0)})`);
  const peak = await page.evaluate(() => globalThis.__touchPeak);
  if (peak < 2) fail(`the page saw at most ${peak} touch at once, not two`);

  // Timed first, with nothing but the held fingers going on: screenshots stall the page.
  const began = Date.now();
  const timing = page.evaluate(recordFrameTimestamps, measureS * 1000);
  while (Date.now() - began < measureS * 1000) {
    await fingers.hold();
    await sleep(250);
  }
  const stats = frameStats(await timing);

  const shotsAt = [measureS * 1000 + 1000, 15000, 30000];
  let earned = null;
  let polled = 0;
  while (Date.now() - began < playS * 1000) {
    await fingers.hold();
    const t = Date.now() - began;
    if (shotsAt.length && t >= shotsAt[0]) await shot(page, `fight_${Math.round(shotsAt.shift() / 1000)}s`);
    if (t - polled >= 1000) {
      polled = t;
      const prefs = await storedPreferences(page);
      if (prefs && (prefs.values.CurrentLevel ?? 0) >= 2) {
        earned = prefs;
        break;
      }
    }
    await sleep(250);
  }
  await fingers.liftAll();
  log(`fought ${((Date.now() - began) / 1000).toFixed(1)} s`);
  return { earned, stats };
}

async function main() {
  for (const [what, p] of [['web build', path.join(buildDir, 'index.html')], ['browser', options.chromium]])
    if (!existsSync(p)) fail(`no ${what} at ${p}`);
  mkdirSync(shotsDir, { recursive: true });
  const server = await serveFolder(buildDir, (line) => log(`server: ${line}`));
  const profile = mkdtempSync(path.join(tmpdir(), 'inkblade-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: options.chromium,
    headless: true,
    userDataDir: profile,
    args: [
      '--no-sandbox',
      '--enable-unsafe-swiftshader',
      '--use-angle=swiftshader',
      '--enable-webgl',
      '--ignore-gpu-blocklist',
      '--disable-background-timer-throttling',
      '--disable-renderer-backgrounding',
    ],
  });
  try {
    const page = await browser.newPage();
    const problems = [];
    page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
    page.on('console', (m) => {
      if (m.type() === 'error' || m.type() === 'warn') log(`page ${m.type()}: ${m.text()}`);
    });
    page.on('requestfailed', (r) => log(`request failed: ${r.url()} (${r.failure()?.errorText})`));
    await page.evaluateOnNewDocument(countTouches);
    await page.setViewport(VIEWPORT);
    const cdp = await page.createCDPSession();
    const fingers = new Fingers(cdp);
    const url = server.url + options.query;

    log(`opening ${url}`);
    await page.goto(url, { waitUntil: 'load', timeout: 60000 });
    const webgl = await page.evaluate(() => !!document.createElement('canvas').getContext('webgl2'));
    if (!webgl) fail('this Chromium offers no WebGL 2 (run it with --enable-unsafe-swiftshader)');
    let seen = await waitForScreen(page, 'menu', 90000, 'the first load');
    log(`main menu up; the canvas is ${seen.frame.width}x${seen.frame.height} at (${seen.frame.left}, ${seen.frame.top})`);
    const first = await pageState(page);
    if (first) log(`the page reports ${JSON.stringify(first)}`);
    await sleep(1000);
    await shot(page, 'menu');
    const freshMenu = await page.screenshot({ encoding: 'base64' });
    const before = await storedPreferences(page);
    log(`stored before the fight: ${before ? JSON.stringify(before.values) : 'nothing yet'}`);

    seen = await startFight(page, fingers, seen.frame);
    await sleep(1000);
    await shot(page, 'fight_start');
    const { earned, stats } = await fight(page, fingers, seen.frame);
    await shot(page, 'fight_end');
    if (stats)
      log(`frame time over ${stats.frames} frames: median ${stats.medianMs.toFixed(1)} ms, 95th percentile ${stats.p95Ms.toFixed(1)} ms, worst ${stats.maxMs.toFixed(1)} ms (${stats.fps.toFixed(1)} fps)`);
    else problems.push('no animation frames ran while the fight was timed');
    if (!earned) fail(`level 1 was not won within ${playS} s of running right while attacking (see browser_fight_end.png)`);
    log(`stored after the win (${earned.path}): ${JSON.stringify(earned.values)}`);
    if (!((earned.values.Coin ?? 0) > (before?.values.Coin ?? 0))) fail('the win saved no coins');

    await page.reload({ waitUntil: 'load', timeout: 60000 });
    seen = await waitForScreen(page, 'menu', 90000, 'the reload');
    await sleep(1000);
    await shot(page, 'after_reload');
    // The menu shows the balance the reload read back: not the fresh game's.
    const r = buttonRect(BUTTONS.coinBalance, seen.frame);
    const k = VIEWPORT.deviceScaleFactor;
    const changed = await page.evaluate(regionDifferenceInPage, freshMenu, await page.screenshot({ encoding: 'base64' }),
      { x: r.x * k, y: r.y * k, w: r.w * k, h: r.h * k }, 48);
    log(`the coin balance on the menu: ${(100 * changed).toFixed(1)}% of its pixels differ from the fresh game's`);
    if (changed < 0.02) fail('after the reload the menu shows the same coin balance as a fresh game');
    const after = await storedPreferences(page);
    if (!after) fail('after the reload the browser holds no saved preferences');
    log(`stored after the reload: ${JSON.stringify(after.values)}`);
    for (const key of ['Coin', 'CurrentLevel', 'CurrentLevelUnlocked'])
      if (after.values[key] !== earned.values[key])
        fail(`${key} was ${earned.values[key]} before the reload and ${after.values[key]} after it`);

    if (problems.length) fail(`the page reported problems:\n  ${problems.join('\n  ')}`);
    log('passed: a level started and won by touch, two fingers held at once, progress kept across a reload');
  } finally {
    await browser.close().catch(() => {});
    await server.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

const limit = setTimeout(() => {
  console.error(`FAILED: the browser test ran over its limit of ${limitS} s`);
  process.exit(1);
}, limitS * 1000);
try {
  await main();
  clearTimeout(limit);
  process.exit(0);
} catch (e) {
  console.error(`FAILED: ${e instanceof Failure ? e.message : e.stack}`);
  process.exit(1);
}
