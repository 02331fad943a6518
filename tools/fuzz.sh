#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, in build/fuzz) and runs them on their corpora.
#
#   tools/fuzz.sh csv|skins|level|int_array|figure|simulation|all SECONDS
#
# Each target runs for SECONDS (all of them side by side, one process each) starting from the
# committed inputs in fuzz/corpus/<target>; inputs it finds are kept in build/fuzz/corpus/<target>,
# crashing ones in build/fuzz/crashes/<target>/. Exits 1 if any target crashed.
set -euo pipefail
cd "$(dirname "$0")/.."

targets=(csv skins level int_array figure simulation)
usage() {
  echo "usage: tools/fuzz.sh csv|skins|level|int_array|figure|simulation|all SECONDS" >&2
  exit 2
}
[ $# -eq 2 ] || usage
case "$1" in
  all) run=("${targets[@]}") ;;
  csv | skins | level | int_array | figure | simulation) run=("$1") ;;
  *) usage ;;
esac
if ! [[ "$2" =~ ^[0-9]+$ ]] || [ "$2" -eq 0 ]; then usage; fi
seconds=$2

scripts/deps.sh
# -O1 without NDEBUG: the engine's own asserts stay on, as in a debug build.
# INKBLADE_WERROR=ON in the environment makes warnings errors, as scripts/test.sh asks.
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" -DINKBLADE_FUZZ=ON -DINKBLADE_TESTS=OFF -DINKBLADE_BENCH=OFF \
  -DINKBLADE_WERROR="${INKBLADE_WERROR:-OFF}" >/dev/null
cmake --build build/fuzz --target "${run[@]/#/fuzz_}"

pids=()
for t in "${run[@]}"; do
  mkdir -p "build/fuzz/corpus/$t" "build/fuzz/crashes/$t"
  # libFuzzer stops itself after SECONDS and calls an input hung after 10 s; the outer timeout
  # only bounds a fuzzer that cannot stop.
  timeout --kill-after=10 $((seconds + 60)) "build/fuzz/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="build/fuzz/crashes/$t/" \
    "build/fuzz/corpus/$t" "fuzz/corpus/$t" >"build/fuzz/$t.log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!run[@]}"; do
  t=${run[$i]}
  if wait "${pids[$i]}"; then
    result=ok
  else
    result="CRASHED: see build/fuzz/$t.log and build/fuzz/crashes/$t/"
    status=1
  fi
  runs=$(grep -o 'number_of_executed_units: *[0-9]*' "build/fuzz/$t.log" | grep -o '[0-9]*$' || true)
  echo "fuzz_$t: ${runs:-?} inputs in ${seconds} s: $result"
done
exit $status
