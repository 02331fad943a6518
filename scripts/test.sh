#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and UndefinedBehaviorSanitizer
# (warnings are errors), and runs the whole test suite and a short kill test, then each fuzz
# target for a short while on its corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DINKBLADE_SANITIZE=ON -DINKBLADE_WERROR=ON >/dev/null
cmake --build build/test
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build/test --output-on-failure -j "$(nproc)"
# A short kill test on the same build: random kills and a kill after each of the first saves of a
# seeded run (the first upgrades included); the store must stay whole and lose nothing.
tools/kill_test.sh --game build/test/app/inkblade --rounds 5 --every-save 14 --max-kill 8 --limit 90

# The fuzzers need clang with its fuzzing runtime; without them (not a Debian machine) they are
# skipped rather than failing the suite.
if echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' |
  clang++ -x c++ -fsanitize=fuzzer - -o /dev/null 2>/dev/null; then
  INKBLADE_WERROR=ON tools/fuzz.sh all "${INKBLADE_FUZZ_SECONDS:-20}"
else
  echo "Skipping the fuzz run: clang with libFuzzer is not installed"
fi
