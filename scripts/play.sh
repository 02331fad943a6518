#!/usr/bin/env bash
# Installs what is missing, builds the game (Release) and starts it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh game
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DINKBLADE_TESTS=OFF >/dev/null
cmake --build build/release --target inkblade
exec build/release/app/inkblade "$@"
