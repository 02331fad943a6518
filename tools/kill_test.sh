#!/usr/bin/env bash
# Kill test: SIGKILLs the headless autoplayer at random moments, and right after each of the first
# store flushes of a seeded run, and checks after every kill that the preferences store is whole,
# opens again, and has lost no coins, hero levels, unlocked levels or skins.
#
#   tools/kill_test.sh [--rounds N] [--every-save M] [--limit S] [--seed S] [--max-kill S]
#                      [--run-timeout S] [--jobs N] [--game PATH] [--keep] [-v]
#
# --rounds N      N random kills, one data folder throughout, as on a player's phone (default 200)
# --every-save M  also kill after store flush 1, 2, ... M of one seeded run (default 0: off)
# --limit S       total seconds, build included (default 900); rounds stop when time runs out
# --max-kill S    latest kill, seconds after launch (default 4)
# --run-timeout S one every-save run (default 120); --jobs N of them side by side (default: cores)
# --game PATH     the game binary (default build/release/app/inkblade, built first if needed)
# Exits 1 on any violation, keeping the damaged store under the printed folder.
set -euo pipefail

rounds=200
every_save=0
limit=900
seed=1
max_kill=4
run_timeout=120
jobs=$(nproc 2>/dev/null || echo 2)
game=""
extra=()

usage() { sed -n '2,15s/^# \{0,1\}//p' "$0"; }
while [[ $# -gt 0 ]]; do
  case "$1" in
    --rounds) rounds="$2"; shift 2 ;;
    --every-save) every_save="$2"; shift 2 ;;
    --limit) limit="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    --max-kill) max_kill="$2"; shift 2 ;;
    --run-timeout) run_timeout="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --game) game="$2"; shift 2 ;;
    --keep) extra+=(--keep); shift ;;
    -v | --verbose) extra+=(--verbose); shift ;;
    -h | --help) usage; exit 0 ;;
    *) echo "kill_test: unknown option $1" >&2; usage >&2; exit 2 ;;
  esac
done
for n in "$rounds" "$every_save" "$limit" "$seed" "$run_timeout" "$jobs"; do
  [[ "$n" =~ ^[0-9]+$ ]] || { echo "kill_test: not a whole number: $n" >&2; exit 2; }
done
[[ "$max_kill" =~ ^[0-9]+(\.[0-9]+)?$ ]] || { echo "kill_test: not a number: $max_kill" >&2; exit 2; }

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
deadline=$((SECONDS + limit))
left() { local l=$((deadline - SECONDS)); echo $((l > 0 ? l : 1)); }

if [[ -z "$game" ]]; then
  if [[ ! -f build/release/build.ninja ]]; then
    timeout "$(left)" cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  fi
  timeout "$(left)" cmake --build build/release >/dev/null
  game="$root/build/release/app/inkblade"
fi
[[ -x "$game" ]] || { echo "kill_test: no game binary at $game" >&2; exit 2; }

# A sanitizer build stops at its first memory error; these are the test command's settings.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

# The helper stops starting kills in time; the outer timeout is the hard bound.
budget=$(left)
inner=$((budget > 30 ? budget - 15 : budget))
exec timeout --kill-after=5 "$budget" python3 "$root/tools/kill_test.py" --game "$game" \
  --assets "$root/assets" --rounds "$rounds" --every-save "$every_save" --limit "$inner" --seed "$seed" \
  --max-kill "$max_kill" --run-timeout "$run_timeout" --jobs "$jobs" "${extra[@]}"
