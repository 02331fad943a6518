#!/usr/bin/env bash
# Makes sure the Debian packages are installed. As root it installs what is missing; otherwise it
# prints the one apt-get line to run and fails.
#
#   scripts/deps.sh [game|all]
#
# game: what building and running the game needs (scripts/play.sh). all (the default): also the
# test suite, the tools and CI (scripts/test.sh, tools/*, .ci/run).
set -euo pipefail

game=(
  build-essential cmake ninja-build
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libsdl2-image-dev
  libbox2d-dev libsqlite3-dev nlohmann-json3-dev libspdlog-dev libcli11-dev
  libsndfile1-dev  # WAV files in tools/soundcut (inkblade-soundcut)
  pkg-config       # finds libsndfile
  fonts-league-spartan  # the display font (engine/render/RenderSystem.cpp looks for it first)
)
rest=(
  libgtest-dev libgmock-dev
  python3                   # tools/*.py, the kill test and the generator check in the suite
  git                       # tools/check_format.sh lists the tracked sources
  clang-format-14           # tools/check_format.sh: its output is what the tree is held to
  clang libclang-rt-14-dev  # the fuzz targets (tools/fuzz.sh); scripts/test.sh runs them briefly
  desktop-file-utils        # the suite validates the menu entry (packaging/inkblade.desktop)
)

case "${1:-all}" in
  game) packages=("${game[@]}") ;;
  all) packages=("${game[@]}" "${rest[@]}") ;;
  *)
    echo "usage: scripts/deps.sh [game|all]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Missing packages. Run:"
  echo "  sudo apt-get install -y ${missing[*]}"
  exit 1
fi
