#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DINKBLADE_SANITIZE=ON >/dev/null
cmake --build build/test
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The leak checker can crash at exit reading the thread-local block of a library SDL has already
# unloaded; skipping thread-local roots keeps every leak check and loses none of ours.
export LSAN_OPTIONS=use_tls=0
ctest --test-dir build/test --output-on-failure -j "$(nproc)"
# A short kill test on the same build: random kills and a kill after each of the first saves of a
# seeded run (the first upgrades included); the store must stay whole and lose nothing.
tools/kill_test.sh --game build/test/app/inkblade --rounds 5 --every-save 14 --max-kill 8 --limit 90
