// The browser test's own pieces, without a browser: the file server, where taps land, how
// screens are told apart, the frame figures and the reading of stored preferences.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { frameStats, percentile } from './lib/frames.mjs';
import { BUTTONS, buttonCentre } from './lib/layout.mjs';
import { classify, screenOf } from './lib/screen.mjs';
import { resolveUnder, serveFolder } from './lib/server.mjs';
import { readPreferences } from './lib/storage.mjs';

// A raw request, so the path reaches the server exactly as written (no client-side clean-up).
function get(url, rawPath, method = 'GET') {
  const { hostname, port } = new URL(url);
  return new Promise((resolve, reject) => {
    const req = request({ hostname, port, path: rawPath, method }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ status: res.statusCode, type: res.headers['content-type'], length: res.headers['content-length'], body: Buffer.concat(chunks) }));
    });
    req.on('error', reject);
    req.end();
  });
}

describe('the file server', () => {
  const outside = mkdtempSync(path.join(tmpdir(), 'inkblade-serve-'));
  const root = path.join(outside, 'web');
  let server;
  before(async () => {
    spawnSync('mkdir', ['-p', path.join(root, 'sub')]);
    writeFileSync(path.join(outside, 'secret.txt'), 'not served');
    for (const [name, body] of [['index.html', '<p>'], ['inkblade.wasm', '\0asm'], ['inkblade.data', 'pack'], ['inkblade.js', 'x'], ['sub/index.html', 'sub']])
      writeFileSync(path.join(root, name), body);
    server = await serveFolder(root);
  });
  after(async () => {
    await server.close();
    rmSync(outside, { recursive: true, force: true });
  });

  test('serves each kind of file of the build with the type the browser needs', async () => {
    for (const [p, type, body] of [
      ['/', 'text/html; charset=utf-8', '<p>'],
      ['/inkblade.wasm', 'application/wasm', '\0asm'],
      ['/inkblade.data', 'application/octet-stream', 'pack'],
      ['/inkblade.js', 'text/javascript; charset=utf-8', 'x'],
      ['/sub/', 'text/html; charset=utf-8', 'sub'],
      ['/index.html?reload=1', 'text/html; charset=utf-8', '<p>'],
    ]) {
      const res = await get(server.url, p);
      assert.equal(res.status, 200, p);
      assert.equal(res.type, type, p);
      assert.equal(res.body.toString(), body, p);
    }
    const head = await get(server.url, '/inkblade.wasm', 'HEAD');
    assert.equal(head.status, 200);
    assert.equal(head.length, '4');
    assert.equal(head.body.length, 0);
  });

  test('refuses what is missing, outside the folder or not a read', async () => {
    for (const [p, status, method] of [
      ['/missing.js', 404],
      ['/sub', 404],  // a folder is not a file
      // Climbing out stops at the folder's top, where there is no such file.
      ['/../secret.txt', 404],
      ['/%2e%2e/secret.txt', 404],
      ['/sub/%2e%2e%2f%2e%2e/secret.txt', 404],
      ['/%00', 403],
      ['/%E0%A4%A', 403],  // not decodable
      ['/index.html', 405, 'POST'],
    ]) {
      const res = await get(server.url, p, method);
      assert.equal(res.status, status, `${method ?? 'GET'} ${p}`);
      assert.ok(!res.body.toString().includes('not served'), p);
    }
  });

  test('maps request paths inside the folder only', () => {
    assert.equal(resolveUnder('/srv/web', '/a/../b.js'), path.resolve('/srv/web/b.js'));
    assert.equal(resolveUnder('/srv/web', '/a/b.js#top'), path.resolve('/srv/web/a/b.js'));
    assert.equal(resolveUnder('/srv/web', '/../web2/x.js'), path.resolve('/srv/web/web2/x.js'));
    assert.equal(resolveUnder('/srv/web', '/%2e%2e/web2/x.js'), path.resolve('/srv/web/web2/x.js'));
  });
});

describe('where taps land', () => {
  // Centres read off the native game's pictures at these sizes (FIGHT on the menu, the fight's
  // run-right and attack buttons), to within a pixel or two.
  test('button centres follow the canvas scaling at phone and tablet shapes', () => {
    for (const [name, frame, x, y] of [
      ['fight', { width: 1920, height: 1080 }, 1080, 920],
      ['fight', { width: 915, height: 412 }, 503, 351],
      ['moveRight', { width: 915, height: 412 }, 151, 357],
      ['attack', { width: 915, height: 412 }, 852, 352],
      ['adClose', { width: 915, height: 412 }, 877, 38],
      ['upgrade', { width: 915, height: 412 }, 736, 274],
      ['heroStats', { width: 915, height: 412 }, 736, 187],
      // 4:3: the canvas is 1920 wide and 1440 high; the spare height goes above the buttons.
      ['fight', { width: 1024, height: 768 }, 576, 683],
      // The canvas placed lower on the page moves every tap with it.
      ['fight', { width: 915, height: 412, left: 10, top: 100 }, 513, 451],
    ]) {
      const c = buttonCentre(BUTTONS[name], frame);
      assert.ok(Math.abs(c.x - x) < 1.5 && Math.abs(c.y - y) < 1.5, `${name} at ${JSON.stringify(frame)}: (${c.x}, ${c.y})`);
    }
  });
});

describe('telling screens apart', () => {
  test('the palette colours sort as the probes expect', () => {
    for (const [rgb, sort] of [
      [[0xff, 0x8a, 0x2b], 'orange'],  // FIGHT, attack
      [[219, 124, 49], 'orange'],  // attack at rest, seen through over the dirt
      [[160, 100, 60], 'other'],  // the dirt itself
      [[0x3a, 0x9d, 0xff], 'blue'],  // pause
      [[0x0c, 0x0f, 0x17], 'dark'],  // an advert's backdrop
      [[0x2b, 0x34, 0x52], 'other'],  // the menu's panels
      [[0xff, 0xc9, 0x3c], 'other'],  // gold coins are not orange
      [[0xd8, 0x28, 0x3a], 'other'],  // red
    ])
      assert.equal(classify(...rgb), sort, rgb.join(','));
  });

  test('the probes\' shares name the screen', () => {
    const none = { dark: 0, orange: 0, blue: 0, other: 1 };
    const with_ = (k, v) => ({ ...none, [k]: v });
    for (const [shares, screen] of [
      [{ fight: with_('orange', 0.7), attack: none, pause: none, whole: none }, 'menu'],
      [{ fight: none, attack: with_('orange', 0.6), pause: with_('blue', 0.8), whole: none }, 'fight'],
      // The attack button alone is not the fight: a panel may cover the pause button.
      [{ fight: none, attack: with_('orange', 0.6), pause: none, whole: none }, 'unknown'],
      [{ fight: none, attack: none, pause: none, whole: with_('dark', 0.5) }, 'advert'],
      // An advert's call to action is orange where FIGHT is.
      [{ fight: with_('orange', 0.4), attack: none, pause: none, whole: with_('dark', 0.5) }, 'advert'],
      [{ fight: none, attack: none, pause: none, whole: with_('dark', 0.1) }, 'unknown'],
    ])
      assert.equal(screenOf(shares), screen);
  });
});

describe('frame figures', () => {
  test('percentiles interpolate between ranks', () => {
    assert.equal(percentile([5, 1, 4, 2, 3], 50), 3);
    assert.ok(Math.abs(percentile([1, 2, 3, 4, 5], 95) - 4.8) < 1e-9);
    assert.equal(percentile([7], 95), 7);
    assert.throws(() => percentile([], 50), /no values/);
  });

  test('frame stats come from the gaps between timestamps', () => {
    const s = frameStats([0, 16, 32, 80, 96]);
    assert.equal(s.frames, 4);
    assert.equal(s.medianMs, 16);
    assert.equal(s.maxMs, 48);
    assert.ok(Math.abs(s.fps - 4000 / 96) < 1e-9);
    assert.equal(frameStats([5]), null);
  });
});

describe('stored preferences', () => {
  test('reads the rows of a store file, and refuses one that is not SQLite', (t) => {
    const dir = mkdtempSync(path.join(tmpdir(), 'inkblade-prefs-test-'));
    t.after(() => rmSync(dir, { recursive: true, force: true }));
    const file = path.join(dir, 'prefs.db');
    const made = spawnSync('python3', ['-c', [
      'import sqlite3, sys',
      'db = sqlite3.connect(sys.argv[1])',
      "db.execute('CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)')",
      "db.executemany('INSERT INTO prefs VALUES(?,?,?)', [('Coin',0,83),('MusicVolume',1,0.5),('SkinsOwn',2,'AQ==')])",
      'db.commit()',
    ].join('\n'), file]);
    if (made.status !== 0) return t.skip('no python3 with sqlite3');
    assert.deepEqual(readPreferences(readFileSync(file)), { Coin: 83, MusicVolume: 0.5, SkinsOwn: 'AQ==' });
    assert.throws(() => readPreferences(Buffer.from('not a database at all, just text')), /do not read as SQLite/);
  });
});
