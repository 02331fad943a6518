#!/usr/bin/env bash
# Soak test: the autoplayer plays a long headless run for each of many seeds, and the table shows
# how far each got and its longest stretch of game time with no level started, won or lost. Fails
# when any stretch is longer than the limit: the bot, or the game under it, got stuck.
#
#   tools/bot_sweep.sh [--seeds "1 2 5" | --seeds 1-20] [--seconds 3000] [--jobs N] [--limit 300]
#                      [--run-timeout 300] [--total-timeout 1800] [--keep]
#
# Builds build/release first if needed. Each run gets a fresh data folder; logs (--log-level
# debug) and summaries go to a scratch folder, kept when something failed or with --keep.
set -euo pipefail

seeds="1-20"
seconds=3000
jobs=$(nproc 2>/dev/null || echo 2)
limit=300
run_timeout=300
total_timeout=1800
keep=0

usage() { sed -n '2,10s/^# \{0,1\}//p' "$0"; }
while [[ $# -gt 0 ]]; do
  case "$1" in
    --seeds) seeds="$2"; shift 2 ;;
    --seconds) seconds="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --limit) limit="$2"; shift 2 ;;
    --run-timeout) run_timeout="$2"; shift 2 ;;
    --total-timeout) total_timeout="$2"; shift 2 ;;
    --keep) keep=1; shift ;;
    -h | --help) usage; exit 0 ;;
    *) echo "bot_sweep: unknown option $1" >&2; usage >&2; exit 2 ;;
  esac
done
if [[ "$seeds" =~ ^([0-9]+)-([0-9]+)$ ]]; then seeds=$(seq "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}"); fi
for n in $seeds "$seconds" "$jobs" "$limit" "$run_timeout" "$total_timeout"; do
  [[ "$n" =~ ^[0-9]+$ ]] || { echo "bot_sweep: not a whole number: $n" >&2; exit 2; }
done

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
deadline=$((SECONDS + total_timeout))
left() { local l=$((deadline - SECONDS)); echo $((l > 0 ? l : 1)); }

if [[ ! -f build/release/build.ninja ]]; then
  timeout "$(left)" cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
timeout "$(left)" cmake --build build/release >/dev/null
game="$root/build/release/app/inkblade"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/bot_sweep.XXXXXX")
export game seconds run_timeout scratch
run_one() {
  local s=$1 data code=0
  data=$(mktemp -d "$scratch/data$s.XXXXXX")
  timeout "$run_timeout" "$game" --headless --bot --seed "$s" --scene GameScene --level 1 --seconds "$seconds" \
    --data-dir "$data" --summary "$scratch/seed$s.json" --log-level debug >"$scratch/seed$s.log" 2>&1 || code=$?
  echo "$code" >"$scratch/seed$s.code"
  rm -rf "$data"
}
export -f run_one
# A sweep cut short by the total limit leaves its unfinished seeds without a result: they fail.
printf '%s\n' $seeds | timeout "$(left)" xargs -P "$jobs" -I{} bash -c 'run_one {}' || true

status=0
python3 - "$scratch" "$limit" $seeds <<'PY' || status=$?
import json, sys

scratch, limit, seeds = sys.argv[1], float(sys.argv[2]), sys.argv[3:]

def longest_stall(summary):
    # Every start and every win or loss marks progress; so does the end of the run.
    marks = []
    for a in summary["level_times"]:
        marks.append((a["start"], a["level"]))
        if a["result"] != "none":
            marks.append((a["start"] + a["seconds"], a["level"]))
    marks.append((summary["game_seconds"], None))
    worst, where = 0.0, None
    for (t0, level), (t1, _) in zip(marks, marks[1:]):
        if t1 - t0 > worst:
            worst, where = t1 - t0, level
    if len(marks) == 1:
        worst = summary["game_seconds"]
    return worst, where

failed = 0
print(f"{'seed':>4} {'reached':>7} {'won':>5} {'lost':>5} {'longest stretch':>15}  result")
for s in seeds:
    try:
        code = int(open(f"{scratch}/seed{s}.code").read())
        summary = json.load(open(f"{scratch}/seed{s}.json"))
    except (OSError, ValueError):
        print(f"{s:>4} {'-':>7} {'-':>5} {'-':>5} {'-':>14}  FAIL: no result (timed out or crashed)")
        failed += 1
        continue
    stall, level = longest_stall(summary)
    started = summary["levels_started"]
    reached = max(started) if started else 0
    where = f" (level {level})" if level else " (no level)"
    bad = code != 0 or stall > limit
    note = f"FAIL: exit code {code}" if code != 0 else ("FAIL: stalled" if stall > limit else "ok")
    failed += bad
    print(f"{s:>4} {reached:>7} {len(summary['levels_won']):>5} {len(summary['levels_lost']):>5} "
          f"{stall:>6.0f} s{where:<11} {note}")
print(f"{len(seeds) - failed} of {len(seeds)} seeds ok; a stretch is game time with no level started, won or lost "
      f"(at most {limit:.0f} s)")
sys.exit(1 if failed else 0)
PY
if [[ $status -ne 0 || $keep -eq 1 ]]; then echo "logs and summaries: $scratch"; else rm -rf "$scratch"; fi
exit $status
