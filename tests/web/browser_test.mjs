#!/usr/bin/env node
// Plays the web build in headless Chromium at phone shape, by touch only: upgrades the hero
// with a rewarded video on the menu (progress the game saves), starts a level with FIGHT, runs
// right while tapping attack with a second finger, reloads the page and checks that the
// browser kept the progress and the menu shows it; measures the frame time during the fight.
// Exits 0 when all of that held; 1 with a message naming the step that failed; 2 on bad usage.
import { existsSync, mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';

import puppeteer from 'puppeteer-core';

import { frameStats, percentile, recordFrameTimestamps } from './lib/frames.mjs';
import { BUTTONS, buttonCentre } from './lib/layout.mjs';
import { serveFolder } from './lib/server.mjs';
import { countTouches, fail, Failure, Session, sleep } from './lib/session.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const usage = `usage: browser_test.mjs [--build DIR] [--shots DIR] [--chromium PATH] [--limit SECONDS]
                       [--play SECONDS] [--measure SECONDS] [--query STRING]
  --build    the web build folder (default: build/web in the repository)
  --shots    where the screenshots go (default: DIR/../web-test-shots)
  --chromium the browser (default: $CHROMIUM or /usr/bin/chromium)
  --limit    hard time limit for the whole run (default 150)
  --play     seconds of fighting (default 16)
  --measure  seconds of it timed frame by frame, after the first 4 (default 5)
  --query    appended to the page address (default "?seed=1": the page passes
             ?key=value on to the game as --key value; a seed makes the adverts repeat)`;

function parseOptions() {
  let values;
  try {
    ({ values } = parseArgs({
      options: {
        build: { type: 'string', default: path.resolve(here, '../../build/web') },
        shots: { type: 'string' },
        chromium: { type: 'string', default: process.env.CHROMIUM ?? '/usr/bin/chromium' },
        limit: { type: 'string', default: '150' },
        play: { type: 'string', default: '16' },
        measure: { type: 'string', default: '5' },
        query: { type: 'string', default: '?seed=1' },
        help: { type: 'boolean', default: false },
      },
    }));
  } catch (e) {
    console.error(`${e.message}\n${usage}`);
    process.exit(2);
  }
  if (values.help) {
    console.log(usage);
    process.exit(0);
  }
  for (const name of ['limit', 'play', 'measure']) {
    const v = Number(values[name]);
    if (!Number.isFinite(v) || v <= 0) {
      console.error(`--${name} wants a positive number of seconds, not "${values[name]}"`);
      process.exit(2);
    }
    values[name] = v;
  }
  values.play = Math.max(values.play, 4 + values.measure);  // the warm-up, then the timed part
  values.build = path.resolve(values.build);
  values.shots = path.resolve(values.shots ?? path.join(values.build, '..', 'web-test-shots'));
  return values;
}

const options = parseOptions();
// Phone shape, landscape: a 915x412-point screen at twice the pixels.
const VIEWPORT = { width: 915, height: 412, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true };
const REWARDED_PAYS_AFTER_MS = 5000;
const WARM_UP_S = 4;
const started = Date.now();
const log = (line) => console.log(`[${((Date.now() - started) / 1000).toFixed(1).padStart(5)} s] ${line}`);

// On the menu: the upgrade, paid by a rewarded video while the coins are short. Returns the
// stored preferences once the new hero level is saved. A second try covers an interstitial
// that came up in the video's place.
async function upgradeByVideo(s, before) {
  const level = before?.values.PlayerLevel ?? 1;
  let saved = null;
  for (let attempt = 1; attempt <= 2; ++attempt) {
    const seen = await s.tapUntilLeft('upgrade', 'menu', 4, 3000);
    if (seen.screen !== 'advert') fail(`the upgrade opened no video but a screen that reads as ${seen.screen}`);
    const since = Date.now();
    log('an advert is showing');
    await sleep(1500);
    await s.shot(`reward_video_${attempt}`);
    await s.closeAdvert(since, REWARDED_PAYS_AFTER_MS + 1500, `reward_video_${attempt}_done`);
    await s.settle('menu', 15000, 'after the video');
    saved = await s.waitForStored((v) => (v.PlayerLevel ?? 1) > level, 10000);
    if (saved && (saved.values.PlayerLevel ?? 1) > level) return saved;
    log(`no upgrade saved after that advert (try ${attempt})`);
  }
  return fail(`the video's upgrade was not saved: PlayerLevel ${saved?.values.PlayerLevel} (was ${level})`);
}

// requestAnimationFrame gaps over `ms` while `meanwhile` runs, and the game's own work per
// frame over the same frames where the page keeps it.
async function timeFrames(s, page, ms, meanwhile = () => sleep(ms)) {
  const framesBefore = (await s.status())?.frames;
  const stamps = s.evaluate(recordFrameTimestamps, ms);
  await meanwhile();
  const stats = frameStats(await stamps);
  const status = await s.status();
  if (stats && status && framesBefore !== undefined && Array.isArray(status.frameWorkMs)) {
    const work = status.frameWorkMs.slice(-Math.min(status.frames - framesBefore, status.frameWorkMs.length));
    if (work.length > 1) stats.work = { frames: work.length, medianMs: percentile(work, 50), p95Ms: percentile(work, 95) };
  }
  return stats;
}

function reportFrames(what, stats) {
  if (!stats) fail(`no animation frames ran while ${what} was timed`);
  log(`frame time ${what}, over ${stats.frames} frames: median ${stats.medianMs.toFixed(1)} ms, 95th percentile ${stats.p95Ms.toFixed(1)} ms, worst ${stats.maxMs.toFixed(1)} ms (${stats.fps.toFixed(1)} fps)`);
  if (stats.work)
    log(`  the game's own work per frame (${stats.work.frames} frames): median ${stats.work.medianMs.toFixed(1)} ms, 95th percentile ${stats.work.p95Ms.toFixed(1)} ms`);
}

// The fight: one finger holds run-right throughout, a second taps attack, so two are down at
// once on every swing. The first `measure` seconds are timed with nothing else going on
// (screenshots stall the page).
async function fight(s, page) {
  const right = buttonCentre(BUTTONS.moveRight, s.frame);
  const attack = buttonCentre(BUTTONS.attack, s.frame);
  const startPng = (await s.look()).png;
  const touchesBefore = await s.touches();
  const runner = await s.fingers.press(right);
  log(`holding run-right at (${right.x.toFixed(0)}, ${right.y.toFixed(0)}), tapping attack at (${attack.x.toFixed(0)}, ${attack.y.toFixed(0)})`);
  const began = Date.now();
  const swing = async () => {
    await s.fingers.tap(attack, 90);
    await sleep(130);
  };
  let swings = 0;
  const swingUntil = async (untilS) => {
    while (Date.now() - began < untilS * 1000) {
      await swing();
      ++swings;
    }
  };
  await swingUntil(2);
  await s.shot('fight_2s');
  // Timed once the fight is under way, away from the screenshots.
  await swingUntil(WARM_UP_S);
  const stats = await timeFrames(s, page, options.measure * 1000, () => swingUntil(WARM_UP_S + options.measure));
  const shotsAt = [WARM_UP_S + options.measure + 1, WARM_UP_S + options.measure + 6];
  while (Date.now() - began < options.play * 1000) {
    if (shotsAt.length && Date.now() - began >= shotsAt[0] * 1000) await s.shot(`fight_${shotsAt.shift()}s`);
    await swing();
    ++swings;
  }
  const seen = await s.look();
  await s.shot('fight_end');
  await s.fingers.lift(runner);
  log(`fought ${((Date.now() - began) / 1000).toFixed(1)} s, ${swings} swings; the fight ends on a screen that reads as ${seen.screen}`);

  const touches = await s.touches();
  log(`the page saw ${touches.starts} touches start, ${touches.twoDown} of them with two down, at most ${touches.peak} at once`);
  if (touches.peak < 2 || touches.twoDown - touchesBefore.twoDown < swings)
    fail(`two fingers were not down together on every swing (${touches.twoDown - touchesBefore.twoDown} of ${swings})`);
  // The run-right finger went down once and came up once, at the end: never lifted by a swing.
  const onRight = (list, from) => list.slice(from).filter(([x, y]) => Math.hypot(x - right.x, y - right.y) < 2).length;
  const rightDowns = onRight(touches.startedAt, touchesBefore.startedAt.length);
  const rightUps = onRight(touches.endedAt, touchesBefore.endedAt.length);
  if (rightDowns !== 1 || rightUps !== 1)
    fail(`the run-right finger went down ${rightDowns} times and up ${rightUps} times during the fight, not once each`);
  const moved = await s.difference(startPng, seen.png, 'worldBand');
  log(`the world changed under ${(100 * moved).toFixed(0)}% of the band across the fight`);
  if (moved < 0.25) fail('the fight did not move on under the fingers (the world looks the same as when it started)');
  return stats;
}

async function run(browser, server) {
  const page = await browser.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(`uncaught in the page: ${e.message}`));
  page.on('error', (e) => log(`the page crashed: ${e.message}`));
  page.on('console', (m) => {
    // The server logs what it could not serve.
    if (!m.text().startsWith('Failed to load resource')) log(`page ${m.type()}: ${m.text()}`);
  });
  page.on('framenavigated', (f) => {
    if (f === page.mainFrame()) log(`page at ${f.url()}`);
  });
  page.on('requestfailed', (r) => log(`request failed: ${r.url()} (${r.failure()?.errorText})`));
  await page.evaluateOnNewDocument(countTouches);
  await page.setViewport(VIEWPORT);
  const s = new Session(page, await page.createCDPSession(), { pixelRatio: VIEWPORT.deviceScaleFactor, shotsDir: options.shots, log });
  const url = server.url + options.query;

  log(`opening ${url}`);
  await page.goto(url, { waitUntil: 'load', timeout: 60000 });
  if (!(await s.evaluate(() => !!document.createElement('canvas').getContext('webgl2'))))
    fail('this Chromium offers no WebGL 2 (it needs --enable-unsafe-swiftshader)');
  // Before any touch: the page's report of the game running, and its sound held back.
  let audioBefore = null;
  if (await s.status()) {
    const until = Date.now() + 90000;
    while ((await s.status())?.state === 'loading' && Date.now() < until) await sleep(200);
    audioBefore = await s.audioState();
  }
  await s.settle('menu', 90000, 'the first load');
  if (audioBefore) {
    await s.fingers.tap({ x: 2, y: s.frame.height / 2 });  // a bare spot of the menu
    await sleep(300);
    const audioAfter = await s.audioState();
    log(`the sound output was ${audioBefore} before the first touch and is ${audioAfter} after it`);
    if (audioBefore === 'running' || audioAfter !== 'running') fail('sound did not wait for the first touch and start on it');
  }
  log(`main menu up; the canvas is ${s.frame.width}x${s.frame.height} at (${s.frame.left}, ${s.frame.top})`);
  // For comparison with the fight: the menu standing, nothing touched.
  reportFrames('on the menu, untouched', await timeFrames(s, page, 3000));
  const fresh = (await s.settle('menu', 10000, 'the first load')).png;
  await s.shot('menu');
  const before = await s.storedPreferences();
  log(`stored at the start: ${before ? JSON.stringify(before.values) : 'nothing yet'}`);

  const upgraded = await upgradeByVideo(s, before);
  log(`stored after the upgrade (${upgraded.where}): ${JSON.stringify(upgraded.values)}`);
  await s.shot('menu_upgraded');

  await s.tapUntilLeft('fight', 'menu', 3, 4000);
  await s.settle('fight', 30000, 'after FIGHT');
  log('the fight is on');
  await sleep(800);
  await s.shot('fight_start');
  reportFrames('in the fight, two fingers on the buttons', await fight(s, page));
  const beforeReload = await s.storedPreferences();

  await page.reload({ waitUntil: 'load', timeout: 60000 });
  await s.settle('menu', 90000, 'the reload');
  await sleep(1000);
  const reloaded = (await s.settle('menu', 10000, 'the reload')).png;
  await s.shot('after_reload');
  const after = await s.storedPreferences();
  if (!after) fail('after the reload the browser holds no saved preferences');
  log(`stored after the reload: ${JSON.stringify(after.values)}`);
  for (const key of ['PlayerLevel', 'Coin', 'CurrentLevel', 'CurrentLevelUnlocked'])
    if (after.values[key] !== beforeReload.values[key])
      fail(`${key} was ${beforeReload.values[key]} before the reload and ${after.values[key]} after it`);
  if ((after.values.PlayerLevel ?? 1) <= (before?.values.PlayerLevel ?? 1)) fail('the upgrade did not outlive the reload');
  // The game read them back: what it holds is what the browser stored.
  const held = await s.gamePreferences();
  if (held) {
    log(`the game holds after the reload: ${JSON.stringify(held)}`);
    for (const key of ['PlayerLevel', 'Coin', 'CurrentLevel', 'CurrentLevelUnlocked'])
      if (held[key] !== after.values[key]) fail(`after the reload the game holds ${key} ${held[key]}, the browser ${after.values[key]}`);
  } else {
    log('this build does not export its preferences (inkblade_prefs_json): checked by the menu only');
  }
  // The menu read the saves back: its hero card is not the fresh game's.
  const shown = await s.difference(fresh, reloaded, 'heroStats');
  // (One level up changes about 5% of the stats' pixels at this size; the same state, none.)
  log(`the hero's stats on the menu: ${(100 * shown).toFixed(1)}% of their pixels differ from the fresh game's`);
  if (shown < 0.01) fail("after the reload the menu shows a fresh game's hero stats");

  const status = await s.status();
  if (status?.syncErrors) problems.push(`${status.syncErrors} writes of the data folder to IndexedDB failed`);
  if (problems.length) fail(`the page reported problems:\n  ${problems.join('\n  ')}`);
  log('passed: progress made by touch, a level started by touch, two fingers down at once, all kept across a reload');
}

async function main() {
  for (const [what, p] of [['web build', path.join(options.build, 'index.html')], ['browser', options.chromium]])
    if (!existsSync(p)) fail(`no ${what} at ${p}`);
  mkdirSync(options.shots, { recursive: true });
  const server = await serveFolder(options.build, (line) => log(`server: ${line}`));
  const profile = mkdtempSync(path.join(tmpdir(), 'inkblade-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: options.chromium,
    headless: true,
    userDataDir: profile,  // a fresh profile: the game starts from no saves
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
    await run(browser, server);
  } finally {
    await browser.close().catch(() => {});
    await server.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

// A promise left running (the frame timing) that fails after its step was given up on.
process.on('unhandledRejection', (e) => {
  console.error(`FAILED: ${e instanceof Failure ? e.message : e?.stack ?? e}`);
  process.exit(1);
});
const limit = setTimeout(() => {
  console.error(`FAILED: the browser test ran over its limit of ${options.limit} s`);
  process.exit(1);
}, options.limit * 1000);
try {
  await main();
  clearTimeout(limit);
  process.exit(0);
} catch (e) {
  console.error(`FAILED: ${e instanceof Failure ? e.message : e.stack}`);
  process.exit(1);
}
