// The game's saves as the browser keeps them: the data folder lives in IndexedDB (Emscripten's
// IDBFS, one record a file in a FILE_DATA store), and the preferences are an SQLite file there.
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

// Runs in the page: every IDBFS file whose path ends with `suffix`, as {path, base64}, from
// every IndexedDB database of the origin.
export async function readStoredFilesInPage(suffix) {
  const request = (r) =>
    new Promise((resolve, reject) => {
      r.onsuccess = () => resolve(r.result);
      r.onerror = () => reject(r.error);
    });
  const found = [];
  for (const { name } of await indexedDB.databases()) {
    const db = await request(indexedDB.open(name));
    try {
      if (!db.objectStoreNames.contains('FILE_DATA')) continue;
      const store = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA');
      const [keys, values] = await Promise.all([request(store.getAllKeys()), request(store.getAll())]);
      keys.forEach((key, i) => {
        const contents = values[i]?.contents;
        if (typeof key !== 'string' || !key.endsWith(suffix) || !contents) return;
        const bytes = new Uint8Array(contents.buffer ?? contents, contents.byteOffset ?? 0, contents.byteLength);
        let text = '';
        for (let j = 0; j < bytes.length; j += 0x8000) text += String.fromCharCode(...bytes.subarray(j, j + 0x8000));
        found.push({ database: name, path: key, base64: btoa(text) });
      });
    } finally {
      db.close();
    }
  }
  return found;
}

// The rows of a preferences file, {key: value}, read with Python's sqlite3 (the build needs
// Python anyway, and Node has no SQLite of its own before version 22).
export function readPreferences(bytes, python = process.env.PYTHON ?? 'python3') {
  const dir = mkdtempSync(path.join(tmpdir(), 'inkblade-prefs-'));
  try {
    const file = path.join(dir, 'prefs.db');
    writeFileSync(file, bytes);
    const script = [
      'import json, sqlite3, sys',
      "db = sqlite3.connect('file:' + sys.argv[1] + '?mode=ro', uri=True)",
      "print(json.dumps({k: v for k, v in db.execute('SELECT key, value FROM prefs')}))",
    ].join('\n');
    const run = spawnSync(python, ['-c', script, file], { encoding: 'utf8' });
    if (run.error) throw new Error(`cannot run ${python}: ${run.error.message}`);
    if (run.status !== 0) throw new Error(`the stored preferences do not read as SQLite: ${run.stderr.trim()}`);
    return JSON.parse(run.stdout);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}
