// One open page of the game and what the test does with it: looks at the screen, taps the
// game's buttons, gets past adverts, reads the saves.
import path from 'node:path';

import { BUTTONS, buttonCentre } from './layout.mjs';
import { buttonRect, classify, probeRegions, regionDifferenceInPage, regionSharesInPage, screenOf } from './screen.mjs';
import { readPreferences, readStoredFilesInPage } from './storage.mjs';
import { Fingers } from './touch.mjs';

export class Failure extends Error {}
export const fail = (message) => {
  throw new Failure(message);
};
export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const INTERSTITIAL_CLOSES_AFTER_MS = 2500;

// Installed before the page's own scripts: how many touches the page saw start, how many of
// those with two or more down, the most down at once, and where each touch started and ended.
export function countTouches() {
  const t = (globalThis.__touches = { starts: 0, peak: 0, twoDown: 0, startedAt: [], endedAt: [] });
  const where = (e, list) => {
    for (const c of e.changedTouches) if (list.length < 2000) list.push([c.clientX, c.clientY]);
  };
  addEventListener(
    'touchstart',
    (e) => {
      t.starts += 1;
      t.peak = Math.max(t.peak, e.touches.length);
      if (e.touches.length >= 2) t.twoDown += 1;
      where(e, t.startedAt);
    },
    { capture: true, passive: true },
  );
  addEventListener('touchend', (e) => where(e, t.endedAt), { capture: true, passive: true });
  addEventListener('touchcancel', (e) => where(e, t.endedAt), { capture: true, passive: true });
}

export class Session {
  constructor(page, cdp, { pixelRatio, shotsDir, log }) {
    this.page = page;
    this.cdp = cdp;
    this.fingers = new Fingers(cdp);
    this.pixelRatio = pixelRatio;
    this.shotsDir = shotsDir;
    this.log = log;
    this.frame = null;
    this.adverts = 0;
  }

  // Runs `fn(...args)` in the page and returns its value. Unlike page.evaluate, it does not count
  // as the player's gesture, so the page's sound still waits for a real touch.
  async evaluate(fn, ...args) {
    const expression = `(${fn.toString()})(...${JSON.stringify(args)})`;
    const { result, exceptionDetails } = await this.cdp.send('Runtime.evaluate', {
      expression,
      returnByValue: true,
      awaitPromise: true,
      userGesture: false,
    });
    if (exceptionDetails) throw new Error(`in the page: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
    return result.value;
  }

  // Where the game's canvas sits on the page, in CSS pixels; null while there is none.
  async canvasFrame() {
    const box = await this.evaluate(() => {
      const c = document.querySelector('#canvas') ?? document.querySelector('canvas');
      if (!c) return null;
      const r = c.getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height };
    });
    return box && box.width > 0 && box.height > 0 ? box : null;
  }

  // The page's own account of the game (window.inkblade: state, frames, scene, syncs,
  // syncErrors, frameWorkMs, error, exitCode), or null on a page without one.
  async status() {
    return this.evaluate(() => {
      const s = globalThis.inkblade;
      return s && typeof s === 'object' ? JSON.parse(JSON.stringify(s)) : null;
    });
  }

  // The screen now: 'menu', 'fight', 'advert', 'unknown' or 'no canvas', and its picture. Where
  // the page names the scene, a screen that does not belong to it is 'unknown'. A game that
  // stopped fails the test at once.
  async look() {
    const status = await this.status();
    if (status?.state === 'stopped' || status?.state === 'unsupported')
      fail(`the game ${status.state}${status.exitCode !== undefined ? ` with code ${status.exitCode}` : ''}: ${status.error || '(no reason given)'}`);
    const frame = await this.canvasFrame();
    if (!frame || (status && status.state !== 'running')) return { screen: frame ? status.state : 'no canvas', status };
    this.frame = frame;
    const png = await this.page.screenshot({ encoding: 'base64' });
    const shares = await this.evaluate(regionSharesInPage, png, probeRegions(frame, this.pixelRatio), classify.toString());
    let screen = screenOf(shares);
    const scene = status?.scene;
    if (scene) {
      // The loading card is as dark as an advert: the scene tells them apart.
      if (scene !== 'MainMenu' && scene !== 'GameScene') screen = scene;
      else if ((screen === 'menu' && scene !== 'MainMenu') || (screen === 'fight' && scene !== 'GameScene')) screen = 'unknown';
    }
    return { screen, png, status };
  }

  async shot(name) {
    const file = path.join(this.shotsDir, `browser_${name}.png`);
    await this.page.screenshot({ path: file });
    this.log(`screenshot ${file}`);
  }

  async tap(button) {
    await this.fingers.tap(buttonCentre(BUTTONS[button], this.frame));
  }

  // An advert on screen: wait until it lets itself be closed (`minMs` after it came up), then
  // close it; the app-open card has a button to go on instead.
  async closeAdvert(since, minMs, name) {
    await sleep(Math.max(0, since + minMs - Date.now()));
    await this.shot(name);
    await this.tap('adClose');
    await sleep(800);
    const still = await this.look();
    if (still.screen === 'advert') {
      await this.shot(`${name}_still`);
      await this.tap('adContinue');
      this.log('the advert stayed after its close button: tapped its other button');
    }
    this.log(`closed the advert after ${((Date.now() - since) / 1000).toFixed(1)} s`);
  }

  // Waits for `wanted`, closing any interstitial that comes up in the way.
  async settle(wanted, timeoutMs, what) {
    const until = Date.now() + timeoutMs;
    let advertSince = null;
    let seen;
    while (Date.now() < until) {
      seen = await this.look();
      if (seen.screen === wanted) return seen;
      if (seen.screen === 'advert') {
        advertSince ??= Date.now();
        await this.closeAdvert(advertSince, INTERSTITIAL_CLOSES_AFTER_MS + 500, `advert_${++this.adverts}`);
        advertSince = null;
      }
      await sleep(250);
    }
    return fail(`${what}: no ${wanted} screen within ${timeoutMs / 1000} s (last seen: ${seen?.screen})`);
  }

  // Taps `button` until the screen turns from `from` (at most `tries` taps, `gapMs` apart);
  // returns what it turned to.
  async tapUntilLeft(button, from, tries, gapMs) {
    for (let i = 0; i < tries; ++i) {
      await this.tap(button);
      this.log(`tapped ${button}`);
      const until = Date.now() + gapMs;
      while (Date.now() < until) {
        const seen = await this.look();
        if (seen.screen !== from) return seen;
        await sleep(200);
      }
    }
    return fail(`${tries} taps on ${button} left the ${from} screen up`);
  }

  // The preferences file the browser holds for the game, or null before the first save.
  async storedPreferences() {
    const files = await this.evaluate(readStoredFilesInPage, '/prefs.db');
    if (files.length === 0) return null;
    if (files.length > 1) fail(`more than one stored prefs.db: ${files.map((f) => f.path).join(', ')}`);
    return { where: `${files[0].database}:${files[0].path}`, values: readPreferences(Buffer.from(files[0].base64, 'base64')) };
  }

  // The preferences as the running game holds them, where the build exports them; null without.
  async gamePreferences() {
    const got = await this.evaluate(() => {
      const M = globalThis.Module;
      if (typeof M?.ccall !== 'function' || typeof M._inkblade_prefs_json !== 'function') return null;
      return M.ccall('inkblade_prefs_json', 'string');
    });
    return got === null ? null : JSON.parse(got);
  }

  async waitForStored(test, timeoutMs) {
    const until = Date.now() + timeoutMs;
    let prefs = null;
    while (Date.now() < until) {
      prefs = await this.storedPreferences();
      if (prefs && test(prefs.values)) return prefs;
      await sleep(500);
    }
    return prefs;
  }

  // The share of pixels of `button`'s box that differ between two screenshots.
  async difference(pngA, pngB, button) {
    const r = buttonRect(BUTTONS[button], this.frame);
    const k = this.pixelRatio;
    return this.evaluate(regionDifferenceInPage, pngA, pngB, { x: r.x * k, y: r.y * k, w: r.w * k, h: r.h * k }, 48);
  }

  // The state of the game's sound output ('suspended' until a touch lets it start, 'running'),
  // or null while it has none.
  async audioState() {
    return this.evaluate(() => globalThis.Module?.SDL2?.audioContext?.state ?? null);
  }

  async touches() {
    return this.evaluate(() => JSON.parse(JSON.stringify(globalThis.__touches)));
  }
}
