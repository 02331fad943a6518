#!/usr/bin/env bash
# Soak test: builds the sanitizer build (build/test), lets the autoplayer play several seeds side
# by side from level 1 for the given wall-clock time, over and over all levels, sampling each run's
# memory once a second, then asks every run to quit and prints per seed the game seconds played,
# the highest level reached, levels won and lost, peak RSS and a verdict.
#
#   tools/soak.sh SECONDS [--seeds "1 2 3 4"] [--growth 20] [--keep]
#
# SECONDS bounds everything, the build included; the last 70 s are kept for the runs to quit and
# check for leaks. Fails on any sanitizer report or leak, an exit code other than 0, or RSS in the
# last quarter of a run more than --growth percent (default 20) above its RSS after the first
# quarter (AddressSanitizer's quarantine of freed memory is capped at 32 MB unless ASAN_OPTIONS
# sets quarantine_size_mb). Logs, summaries and stores are kept when something failed or with --keep.
set -euo pipefail

usage() { sed -n '2,13s/^# \{0,1\}//p' "$0"; }
[[ "${1:-}" == -h || "${1:-}" == --help ]] && { usage; exit 0; }
[[ $# -ge 1 && "$1" =~ ^[0-9]+$ ]] || { usage >&2; exit 2; }
total=$1
shift
seeds="1 2 3 4"
growth=20
extra=()
while [[ $# -gt 0 ]]; do
  case "$1" in
    --seeds) seeds="$2"; shift 2 ;;
    --growth) growth="$2"; shift 2 ;;
    --keep) extra+=(--keep); shift ;;
    -h | --help) usage; exit 0 ;;
    *) echo "soak: unknown option $1" >&2; usage >&2; exit 2 ;;
  esac
done
for n in $seeds "$growth"; do
  [[ "$n" =~ ^[0-9]+$ ]] || { echo "soak: not a whole number: $n" >&2; exit 2; }
done

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
deadline=$((SECONDS + total))
left() { local l=$((deadline - SECONDS)); echo $((l > 0 ? l : 1)); }

timeout "$(left)" cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DINKBLADE_SANITIZE=ON >/dev/null
timeout "$(left)" cmake --build build/test >/dev/null

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
# AddressSanitizer holds freed blocks back (256 MB by default) to catch late use; filling that
# takes a long run over a quarter of an hour and reads as growth. 32 MB still covers many seconds
# of play, fills in the first minutes, and leaves later growth to the game.
[[ "$ASAN_OPTIONS" == *quarantine_size_mb* ]] || ASAN_OPTIONS="$ASAN_OPTIONS:quarantine_size_mb=32"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# LeakSanitizer's own default (thread-local blocks count as roots) unless the caller says otherwise:
# with use_tls=0 every run reports the blocks SDL, glib and the loader keep per thread.
export LSAN_OPTIONS="${LSAN_OPTIONS:-}"

budget=$(left)
exec timeout --kill-after=10 "$budget" python3 "$root/tools/soak.py" --game "$root/build/test/app/inkblade" \
  --seconds "$((budget > 20 ? budget - 10 : budget))" --seeds "$seeds" --growth "$growth" "${extra[@]}"
