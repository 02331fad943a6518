#!/usr/bin/env bash
# The installed layout, checked from a scratch prefix:
#
#   install_check.sh BUILD_DIR layout   # cmake --install, the files in place, the game runs from them
#   install_check.sh SOURCE_DIR desktop # desktop-file-validate accepts the entry (77: not installed)
set -euo pipefail

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

desktop() {
  if ! command -v desktop-file-validate >/dev/null; then
    echo "SKIP: desktop-file-validate is not installed (Debian package desktop-file-utils)"
    exit 77
  fi
  local out
  out=$(desktop-file-validate "$1/packaging/inkblade.desktop" 2>&1) || fail "desktop-file-validate: $out"
  # It exits 0 on hints and warnings too: those count here.
  [ -z "$out" ] || fail "desktop-file-validate: $out"
  echo "desktop entry valid"
}

png_size() {  # width x height from the IHDR chunk
  od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'
}

layout() {
  local build=$1
  work=$(mktemp -d)  # global: the exit trap removes it
  trap 'rm -rf "$work"' EXIT
  local prefix=$work/prefix
  "${CMAKE:-cmake}" --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install"

  [ "$(ls "$prefix/bin")" = inkblade ] || fail "bin/ holds more than the game: $(ls "$prefix/bin" | tr '\n' ' ')"
  [ -f "$prefix/share/inkblade/assets/levels/Level1.json" ] || fail "no assets under share/inkblade/assets"
  [ -f "$prefix/share/applications/inkblade.desktop" ] || fail "no share/applications/inkblade.desktop"
  grep -qx 'Icon=inkblade' "$prefix/share/applications/inkblade.desktop" || fail "the entry names another icon"
  for n in 16 32 48 64 128 256; do
    local icon=$prefix/share/icons/hicolor/${n}x${n}/apps/inkblade.png
    [ -f "$icon" ] || fail "no $icon"
    [ "$(png_size "$icon")" = "${n}x${n}" ] || fail "$icon is $(png_size "$icon"), not ${n}x${n}"
  done
  if find "$prefix" -name 'test_*' -o -name 'bench_*' -o -name 'fuzz_*' -o -name '*.md' | grep -q .; then
    fail "installed files that are not for players: $(find "$prefix" -name 'test_*' -o -name 'bench_*' -o -name 'fuzz_*' -o -name '*.md')"
  fi

  # Found on PATH from another folder, as a desktop starts it: argv[0] names no folder.
  local version
  version=$(cd / && PATH="$prefix/bin:$PATH" inkblade --version) || fail "--version"
  [[ $version =~ ^inkblade\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version printed '$version'"
  run() {
    (cd / && PATH="$prefix/bin:$PATH" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
      inkblade --headless --bot --seed 1 --scene GameScene --level 1 --seconds 5 \
      --data-dir "$work/data$1" --summary "$work/summary$1.json" 2>&1)
  }
  local out
  out=$(run 1) || fail "headless run from the prefix: $out"
  tr -d ' \n' <"$work/summary1.json" | grep -q '"levels_started":\[1' || fail "no level started: $(cat "$work/summary1.json")"

  # The run must have read the installed data, not the source tree's: damage the installed copy.
  echo 'not,a,table' >"$prefix/share/inkblade/assets/data/player.csv"
  if out=$(run 2); then fail "the game ran on a damaged installed data file: it read another copy"; fi
  grep -q 'player.csv' <<<"$out" || fail "the failed run did not name player.csv: $out"
  echo "installed layout ok: $version"
}

case "${2:-}" in
  layout) layout "$1" ;;
  desktop) desktop "$1" ;;
  *)
    echo "usage: install_check.sh DIR layout|desktop" >&2
    exit 2
    ;;
esac
