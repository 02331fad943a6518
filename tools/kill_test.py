#!/usr/bin/env python3
"""Kill test: the autoplayer plays headless and is killed without warning, over and over, and after
every kill the saved preferences must be whole, must open again, and must have lost nothing.

Run it through tools/kill_test.sh, which builds the game and bounds the total time.

Checks after each kill:
  - prefs.db passes PRAGMA integrity_check (on a copy taken before the game sees it again, hot
    journal included, and again after the game has reopened it);
  - the game reopens the store: a --frames 30 run exits 0, moves nothing aside as damaged, and
    reads back the same coins and hero level;
  - the first-launch keys are there once any run has written them;
  - nothing bought or earned is lost: worth = Coin + the price of every hero level owned (the sum
    of CoinUpgrade over player.csv rows 2..PlayerLevel) never falls, and neither do PlayerLevel,
    CurrentLevelUnlocked or the set of skins owned. Coins are only earned, or spent on a level.

Random rounds share one data folder, as a player's phone does; each --every-save kill starts a
fresh folder and replays the same seeded run up to the n-th store flush
(INKBLADE_KILL_AFTER_FLUSH=n), so the states it leaves are the successive saves of one run.
"""
import argparse
import base64
import binascii
import concurrent.futures
import csv
import glob
import math
import os
import random
import shutil
import signal
import sqlite3
import struct
import subprocess
import sys
import tempfile
import time

# What GameManager::WriteFirstOpenDefaults writes in the first flush of a fresh install.
FIRST_LAUNCH_KEYS = ("FirstPlay", "SoundVolume", "MusicVolume", "CurrentLevel", "CurrentLevelUnlocked",
                     "CurrentSkin", "SkinsOwn")
REOPEN_TIMEOUT = 60


class Deadline:
    def __init__(self, seconds):
        self.end = time.monotonic() + seconds

    def left(self):
        return self.end - time.monotonic()


def level_prices(assets):
    """price[L] = coins paid in all to own hero level L (level 1 is free)."""
    with open(os.path.join(assets, "data", "player.csv"), newline="") as f:
        rows = sorted((int(r["Level"]), float(r["CoinUpgrade"])) for r in csv.DictReader(f))
    total, paid = 0.0, {}
    for level, cost in rows:
        if level >= 2:
            # The lose panel charges the price cut to a whole number of coins.
            total += int(cost)
        paid[level] = total
    return paid


def level_count(assets):
    """Levels are LevelN.json from 1 up; the first missing file ends them, as in the game."""
    n = 0
    while os.path.exists(os.path.join(assets, "levels", f"Level{n + 1}.json")):
        n += 1
    return n


def read_store(path, writable=False):
    """The store's key/value rows, or None when there is no file yet. Any table with key and value
    columns will do, so a change of layout elsewhere does not blind the test. Only a writable copy
    can roll back a hot journal a kill left, as the game does when it next opens the store."""
    if not os.path.exists(path):
        return None
    db = sqlite3.connect(f"file:{path}?mode={'rw' if writable else 'ro'}", uri=True)
    try:
        check = db.execute("PRAGMA integrity_check").fetchall()
        if check != [("ok",)]:
            raise StoreError(f"integrity_check: {check[:5]}")
        for (table,) in db.execute("SELECT name FROM sqlite_master WHERE type = 'table'").fetchall():
            cols = [c[1] for c in db.execute(f'PRAGMA table_info("{table}")')]
            if "key" in cols and "value" in cols:
                return dict(db.execute(f'SELECT key, value FROM "{table}"').fetchall())
        return {}  # created, nothing committed yet
    except sqlite3.DatabaseError as e:
        raise StoreError(f"cannot read: {e}") from e
    finally:
        db.close()


class StoreError(Exception):
    pass


def as_int(value, default=0):
    try:
        return int(value)
    except (TypeError, ValueError):
        return default


def skins_owned(value):
    """SkinsOwn is PlayerPrefsX's int array: Base64 of a type byte 1 and little-endian int32s."""
    if value is None:
        return set()
    try:
        raw = base64.b64decode(value, validate=True)
    except (binascii.Error, TypeError) as e:
        raise StoreError(f"SkinsOwn is not Base64: {value!r}") from e
    if not raw or raw[0] != 1 or (len(raw) - 1) % 4:
        raise StoreError(f"SkinsOwn is not an int array: {value!r}")
    return set(struct.unpack(f"<{(len(raw) - 1) // 4}i", raw[1:]))


class State:
    def __init__(self, values, prices, levels):
        self.values = values or {}
        self.coin = as_int(self.values.get("Coin"))
        self.hero = max(1, as_int(self.values.get("PlayerLevel"), 1))
        if self.hero not in prices:
            raise StoreError(f"PlayerLevel {self.hero} is not in player.csv")
        self.worth = self.coin + prices[self.hero]
        # Winning the last level stores one past it for a moment, until the wrap back to level 1
        # saves the level count: only levels that exist can be lost.
        self.unlocked = min(as_int(self.values.get("CurrentLevelUnlocked")), levels)
        self.skins = skins_owned(self.values.get("SkinsOwn"))

    def describe(self):
        return f"coin {self.coin} hero {self.hero} worth {self.worth:.0f} unlocked {self.unlocked}"


def losses(before, after):
    """What `after` lost compared with `before`; empty when nothing was lost."""
    if before is None:
        return []
    found = []
    if after.worth < before.worth:
        found.append(f"worth fell {before.worth:.0f} -> {after.worth:.0f} "
                     f"(coin {before.coin} -> {after.coin}, hero level {before.hero} -> {after.hero})")
    if after.hero < before.hero:
        found.append(f"hero level fell {before.hero} -> {after.hero}")
    if after.unlocked < before.unlocked:
        found.append(f"unlocked levels fell {before.unlocked} -> {after.unlocked}")
    if not before.skins <= after.skins:
        found.append(f"skins lost: {sorted(before.skins - after.skins)}")
    missing = [k for k in FIRST_LAUNCH_KEYS if k in before.values and k not in after.values]
    if missing:
        found.append(f"keys lost: {missing}")
    return found


class Checker:
    def __init__(self, args, scratch):
        self.args = args
        self.scratch = scratch
        self.prices = level_prices(args.assets)
        self.levels = level_count(args.assets)

    def snapshot(self, data, name):
        """Copies prefs.db and any journal as the kill left them, and reads the copy."""
        dest = os.path.join(self.scratch, name)
        shutil.rmtree(dest, ignore_errors=True)
        os.makedirs(dest)
        for f in glob.glob(os.path.join(data, "prefs.db*")):
            shutil.copy2(f, dest)
        return read_store(os.path.join(dest, "prefs.db"), writable=True)

    def reopen(self, data):
        """A short plain launch on the store; returns a list of problems."""
        before = set(glob.glob(os.path.join(data, "*damaged*")))
        cmd = [self.args.game, "--headless", "--frames", "30", "--data-dir", data]
        # Leaks are the soak's business (tools/soak.sh): a library's leak report at exit must not
        # pass for, or hide, a store fault. Memory errors still stop a sanitizer build.
        env = dict(os.environ, ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0")
        try:
            run = subprocess.run(cmd, capture_output=True, text=True, timeout=REOPEN_TIMEOUT, env=env)
        except subprocess.TimeoutExpired:
            return [f"reopen did not finish in {REOPEN_TIMEOUT} s"]
        problems = []
        if run.returncode != 0:
            tail = (run.stderr or run.stdout).strip().splitlines()[-5:]
            problems.append(f"reopen exited {run.returncode}: {' | '.join(tail)}")
        aside = set(glob.glob(os.path.join(data, "*damaged*"))) - before
        if aside:
            problems.append(f"reopen moved the store aside as damaged: {sorted(aside)}")
        for line in (run.stdout + run.stderr).splitlines():
            if "Preferences" in line and ("error" in line.lower() or "fail" in line.lower()):
                problems.append(f"reopen logged: {line.strip()}")
        return problems

    def examine(self, data, snap):
        """The checks one kill's store needs on its own: whole as killed, whole and unchanged once
        the game has reopened it. Returns (state as killed or None, problems)."""
        problems = []
        try:
            killed = State(self.snapshot(data, snap), self.prices, self.levels)
        except StoreError as e:
            return None, [f"store as killed: {e}"]
        problems += self.reopen(data)
        try:
            reopened = State(read_store(os.path.join(data, "prefs.db")), self.prices, self.levels)
        except StoreError as e:
            return killed, problems + [f"store after reopen: {e}"]
        missing = [k for k in FIRST_LAUNCH_KEYS if k not in reopened.values]
        if missing:
            problems.append(f"after reopen the first-launch keys are missing: {missing}")
        if (reopened.coin, reopened.hero) != (killed.coin, killed.hero):
            problems.append(f"reopen changed the store: {killed.describe()} -> {reopened.describe()}")
        return killed, problems

    def report(self, label, snap, previous, killed, problems):
        """Adds what was lost since `previous`, prints, keeps the store of a failed kill."""
        if killed is not None:
            problems = losses(previous, killed) + problems
        if self.args.verbose or problems:
            print(f"{label}: {killed.describe() if killed else 'unreadable store'}{'' if problems else ' ok'}",
                  flush=True)
        for p in problems:
            print(f"{label}: VIOLATION: {p}", flush=True)
        if problems:
            keep = os.path.join(self.scratch, f"violation-{label.split(' (')[0].replace(' ', '-')}")
            shutil.copytree(os.path.join(self.scratch, snap), keep, dirs_exist_ok=True)
        return problems

    def check_kill(self, data, label, previous):
        """All checks after one kill. Returns (state as killed or None, problems)."""
        killed, problems = self.examine(data, "last-kill")
        return killed, self.report(label, "last-kill", previous, killed, problems)


def bot_command(args, seed, data):
    return [args.game, "--headless", "--bot", "--seed", str(seed), "--scene", "GameScene", "--level", "1",
            "--seconds", "3000", "--data-dir", data]


def random_rounds(args, checker, deadline):
    data = os.path.join(checker.scratch, "phone")
    os.makedirs(data)
    pick = random.Random(args.seed)
    previous, rounds, violations = None, 0, 0
    # A round needs its kill time plus a reopen; stop starting rounds that cannot finish.
    while rounds < args.rounds and deadline.left() > args.max_kill + 10:
        rounds += 1
        seed = args.seed + rounds
        # Log-uniform: about half the kills land in the first half second, around start-up and
        # the first saves; the rest spread over play.
        at = math.exp(pick.uniform(math.log(0.02), math.log(args.max_kill)))
        log = open(os.path.join(checker.scratch, "round.log"), "w+")
        proc = subprocess.Popen(bot_command(args, seed, data), stdout=log, stderr=subprocess.STDOUT)
        try:
            code = proc.wait(timeout=at)
            finished = f"exited {code} before its kill"
        except subprocess.TimeoutExpired:
            proc.send_signal(signal.SIGKILL)
            proc.wait()
            code, finished = None, None
        log.seek(0)
        err = log.read()
        log.close()
        label = f"round {rounds} (seed {seed}, kill at {at:.2f} s)"
        state, problems = checker.check_kill(data, label, previous)
        if finished and code != 0:
            problems.append(f"the run {finished}: {err.strip().splitlines()[-5:]}")
            print(f"{label}: VIOLATION: {problems[-1]}", flush=True)
        violations += len(problems)
        if state is not None:
            previous = state
        if rounds % 50 == 0:
            print(f"... {rounds} rounds, {violations} violations, {previous.describe() if previous else 'no store'}",
                  flush=True)
    print(f"random kills: {rounds} rounds, {violations} violations"
          f"{'; last store: ' + previous.describe() if previous else ''}", flush=True)
    return rounds, violations


def every_save(args, checker, deadline):
    """Save n's kill replays the seeded run from a fresh folder, so the kills are independent and
    run side by side; their stores are then compared in save order."""
    def kill_after(n):
        if deadline.left() < 15:
            return n, "time", None, []
        data = os.path.join(checker.scratch, f"save{n}")
        os.makedirs(data)
        env = dict(os.environ, INKBLADE_KILL_AFTER_FLUSH=str(n))
        try:
            run = subprocess.run(bot_command(args, args.seed, data), env=env, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.PIPE, timeout=max(1.0, min(args.run_timeout, deadline.left() - 10)))
        except subprocess.TimeoutExpired:
            return n, "time", None, []
        if run.returncode == 0:
            return n, "ended", None, []
        if run.returncode != 137:
            tail = run.stderr.decode(errors="replace").strip().splitlines()[-5:]
            return n, "crashed", None, [f"the run exited {run.returncode} before its save: {tail}"]
        killed, problems = checker.examine(data, f"save{n}-kill")
        if not args.keep:
            shutil.rmtree(data, ignore_errors=True)
        return n, "killed", killed, problems

    previous, kills, violations = None, 0, 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        results = pool.map(kill_after, range(1, args.every_save + 1))
        for n, outcome, killed, problems in results:
            label = f"save {n} (seed {args.seed})"
            if outcome == "time":
                print(f"every save: time ran out before save {n}", flush=True)
            elif outcome == "ended":
                # A 3000-second run saves far more often than any sweep asks: the hook is broken.
                print(f"every save: VIOLATION: the run ended by itself after {n - 1} saves, not killed after "
                      f"save {n} (INKBLADE_KILL_AFTER_FLUSH had no effect?)", flush=True)
                violations += 1
            if outcome in ("time", "ended"):
                pool.shutdown(wait=False, cancel_futures=True)
                break
            kills += outcome == "killed"
            violations += len(checker.report(label, f"save{n}-kill", previous, killed, problems))
            if killed is not None:
                previous = killed
    print(f"every save: {kills} kills after saves 1..{kills}, {violations} violations"
          f"{'; last store: ' + previous.describe() if previous else ''}", flush=True)
    return kills, violations


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--game", required=True)
    p.add_argument("--assets", required=True)
    p.add_argument("--rounds", type=int, default=0, help="random kills, one data folder throughout")
    p.add_argument("--every-save", type=int, default=0, metavar="M", help="kill after saves 1..M of one seeded run")
    p.add_argument("--limit", type=float, default=900, help="total seconds")
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--max-kill", type=float, default=4.0, help="latest kill, seconds after launch")
    p.add_argument("--run-timeout", type=float, default=120, help="one every-save run")
    p.add_argument("--jobs", type=int, default=os.cpu_count() or 2, help="every-save kills side by side")
    p.add_argument("--keep", action="store_true")
    p.add_argument("-v", "--verbose", action="store_true")
    args = p.parse_args()
    if args.rounds <= 0 and args.every_save <= 0:
        p.error("nothing to do: give --rounds N and/or --every-save M")

    deadline = Deadline(args.limit)
    scratch = tempfile.mkdtemp(prefix="kill_test.")
    checker = Checker(args, scratch)
    violations = 0
    try:
        if args.every_save > 0:
            violations += every_save(args, checker, deadline)[1]
        if args.rounds > 0:
            violations += random_rounds(args, checker, deadline)[1]
    finally:
        if violations or args.keep:
            print(f"stores and copies kept in {scratch}")
        else:
            shutil.rmtree(scratch, ignore_errors=True)
    print("kill test: " + ("FAILED" if violations else "passed"))
    return 1 if violations else 0


if __name__ == "__main__":
    sys.exit(main())
