#!/usr/bin/env python3
"""Soak: the sanitizer build's autoplayer plays several seeds side by side for a wall-clock budget,
looping over every level, while each run's memory is sampled once a second. Run it through
tools/soak.sh, which builds the sanitizer build and bounds the total time.

A seed fails on: a sanitizer report (AddressSanitizer, LeakSanitizer at exit, UndefinedBehavior-
Sanitizer), an exit code other than 0, no exit within the grace period after it is asked to quit,
or memory growth: the largest RSS of the run's last quarter more than --growth percent above the
RSS at the end of its first quarter (the first quarter covers start-up and the sanitizer's own
pools filling).
"""
import argparse
import json
import os
import signal
import subprocess
import sys
import tempfile
import time

SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                   "SUMMARY: UndefinedBehaviorSanitizer", "SUMMARY: AddressSanitizer")
QUIT_GRACE = 60  # seconds for a run to finish its frame, write its summary and check for leaks


def status_kb(pid):
    """VmRSS and VmHWM of a live process, in kB, or None once it has gone."""
    try:
        with open(f"/proc/{pid}/status") as f:
            fields = dict(line.split(":", 1) for line in f if ":" in line)
        return int(fields["VmRSS"].split()[0]), int(fields["VmHWM"].split()[0])
    except (OSError, KeyError, ValueError):
        return None


class Run:
    def __init__(self, args, seed, scratch):
        self.seed = seed
        self.data = tempfile.mkdtemp(prefix=f"data{seed}.", dir=scratch)
        self.log_path = os.path.join(scratch, f"seed{seed}.log")
        self.summary_path = os.path.join(scratch, f"seed{seed}.json")
        self.samples = []  # (wall seconds since start, VmRSS kB)
        self.peak = 0      # VmHWM kB
        self.code = None
        self.hung = False
        cmd = [args.game, "--headless", "--bot", "--seed", str(seed), "--scene", "GameScene", "--level", "1",
               "--seconds", str(args.game_seconds), "--data-dir", self.data, "--summary", self.summary_path]
        self.log = open(self.log_path, "w")
        self.proc = subprocess.Popen(cmd, stdout=self.log, stderr=subprocess.STDOUT)
        self.start = time.monotonic()

    def sample(self):
        if self.proc.poll() is not None:
            return
        kb = status_kb(self.proc.pid)
        if kb:
            self.samples.append((time.monotonic() - self.start, kb[0]))
            self.peak = max(self.peak, kb[1])

    def finish(self):
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGTERM)  # the game's quit signal: a normal exit, leak check included
        try:
            self.code = self.proc.wait(timeout=QUIT_GRACE)
        except subprocess.TimeoutExpired:
            self.hung = True
            self.proc.kill()
            self.code = self.proc.wait()
        self.log.close()

    def verdict(self, growth):
        problems = []
        with open(self.log_path, errors="replace") as f:
            text = f.read()
        marks = [line.strip() for line in text.splitlines() if any(m in line for m in SANITIZER_MARKS)]
        if marks:
            problems.append("sanitizer: " + marks[0][:160])
        if self.hung:
            problems.append(f"did not exit within {QUIT_GRACE} s of being asked to quit")
        elif self.code != 0:
            problems.append(f"exit code {self.code}")
        self.first, self.last = self.rss_quarters()
        if self.first is None:
            problems.append("too few memory samples to judge growth")
        elif self.last > self.first * (1 + growth / 100):
            problems.append(f"RSS grew {100 * (self.last / self.first - 1):.0f}% "
                            f"({self.first // 1024} MB after the first quarter, {self.last // 1024} MB late)")
        return problems

    def rss_quarters(self):
        if len(self.samples) < 8:
            return None, None
        span = self.samples[-1][0]
        first = [rss for t, rss in self.samples if t <= span / 4][-1]
        last = max(rss for t, rss in self.samples if t >= 3 * span / 4)
        return first, last

    def summary(self):
        try:
            with open(self.summary_path) as f:
                return json.load(f)
        except (OSError, ValueError):
            return None


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--game", required=True)
    p.add_argument("--seconds", type=float, required=True, help="wall seconds of play, quitting included")
    p.add_argument("--seeds", default="1 2 3 4")
    p.add_argument("--game-seconds", type=float, default=10_000_000, help="game time at which a run ends by itself")
    p.add_argument("--growth", type=float, default=20, help="allowed RSS growth, percent")
    p.add_argument("--keep", action="store_true")
    args = p.parse_args()
    seeds = [int(s) for s in args.seeds.replace(",", " ").split()]
    play = args.seconds - QUIT_GRACE
    if play < 10:
        p.error(f"--seconds must leave at least 10 s of play after the {QUIT_GRACE} s to quit")

    scratch = tempfile.mkdtemp(prefix="soak.")
    runs = [Run(args, s, scratch) for s in seeds]
    end = time.monotonic() + play
    while time.monotonic() < end and any(r.proc.poll() is None for r in runs):
        for r in runs:
            r.sample()
        time.sleep(1)
    for r in runs:
        r.finish()

    failed = 0
    print(f"{'seed':>4} {'game s':>8} {'reached':>7} {'won':>5} {'lost':>5} {'peak RSS':>9} {'RSS 1st q':>9} "
          f"{'late':>6}  verdict")
    for r in runs:
        problems = r.verdict(args.growth)
        s = r.summary()
        game_s = f"{s['game_seconds']:.0f}" if s else "-"
        reached = str(max(s["levels_started"], default=0)) if s else "-"
        won = str(len(s["levels_won"])) if s else "-"
        lost = str(len(s["levels_lost"])) if s else "-"
        first = f"{r.first // 1024} MB" if r.first else "-"
        last = f"{r.last // 1024} MB" if r.last else "-"
        failed += bool(problems)
        print(f"{r.seed:>4} {game_s:>8} {reached:>7} {won:>5} {lost:>5} {r.peak // 1024:>6} MB {first:>9} {last:>6}  "
              f"{'FAIL: ' + '; '.join(problems) if problems else 'ok'}")
    print(f"{len(runs) - failed} of {len(runs)} seeds ok after {play:.0f} s of play each")
    if failed or args.keep:
        print(f"logs, summaries and stores: {scratch}")
    else:
        import shutil
        shutil.rmtree(scratch, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
