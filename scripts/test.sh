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
