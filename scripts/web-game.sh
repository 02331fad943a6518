#!/usr/bin/env bash
# Inside the Debian 13 root (scripts/web.sh runs it): builds the game for the browser against
# the libraries scripts/web-libs.sh installed, and lays the page out in build/web/.
set -euo pipefail
prefix=${INKBLADE_WEB_PREFIX:-/opt/inkblade-web}
jobs=${JOBS:-6}
src=$(cd "$(dirname "$0")/.." && pwd)
tree=$src/build/web-cmake
out=$src/build/web
mkdir -p "$src/build"
export EM_CACHE=${EM_CACHE:-/usr/share/emscripten/cache}

emcmake cmake -S "$src" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
  -DINKBLADE_TESTS=OFF -DINKBLADE_BENCH=OFF >"$tree.configure.log" 2>&1 || {
  cat "$tree.configure.log"
  exit 1
}
cmake --build "$tree" -j "$jobs" --target inkblade
mkdir -p "$out"
cp "$tree/app/inkblade.html" "$out/index.html"
cp "$tree/app/inkblade.js" "$tree/app/inkblade.wasm" "$tree/app/inkblade.data" "$out/"
