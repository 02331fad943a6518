#!/usr/bin/env bash
# Builds the browser version of the game into build/web/ (index.html, inkblade.js, .wasm, .data).
#
#   sudo scripts/web.sh            # on Debian 12, as root
#
# Debian 12's Emscripten is too old for the game's C++20, so the build runs inside a Debian 13
# root (debootstrap, from this machine's own package source) that has Emscripten. Every library
# is built for the web from its Debian 13 source package, never fetched from elsewhere: the
# Emscripten ports (-sUSE_SDL=2 and friends) download from the internet and are not used.
#
# The root lives outside the repository and is reused: INKBLADE_WEB_ROOT, else
# $XDG_CACHE_HOME/inkblade/web-trixie (~/.cache/...). The libraries are built once each
# (scripts/web-libs.sh keeps stamps); a rerun rebuilds only the game.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
root=${INKBLADE_WEB_ROOT:-${XDG_CACHE_HOME:-$HOME/.cache}/inkblade/web-trixie}
jobs=${INKBLADE_WEB_JOBS:-6}

if [[ $(id -u) -ne 0 ]]; then
  echo "scripts/web.sh: run as root (debootstrap and chroot need it)" >&2
  exit 1
fi

# The Debian mirror this machine installs from (its main archive, not the security one).
mirror() {
  local uri=""
  if compgen -G "/etc/apt/sources.list.d/*.sources" >/dev/null; then
    uri=$(awk '/^URIs:/ { for (i = 2; i <= NF; i++) if ($i !~ /security/) { print $i; exit } }' \
      /etc/apt/sources.list.d/*.sources)
  fi
  if [[ -z $uri && -f /etc/apt/sources.list ]]; then
    uri=$(awk '$1 == "deb" && $0 !~ /security/ { for (i = 2; i <= NF; i++) if ($i ~ /^(https?|file):/) { print $i; exit } }' \
      /etc/apt/sources.list)
  fi
  echo "${uri:-http://deb.debian.org/debian}"
}

mounted=()
cleanup() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" 2>/dev/null || true; done
}
trap cleanup EXIT

bind() {  # bind SOURCE TARGET-inside-root
  mkdir -p "$root$2"
  if ! mountpoint -q "$root$2"; then
    mount --bind "$1" "$root$2"
    mounted+=("$root$2")
  fi
}

in_root() { chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@"; }

set_up_root() {
  local uri
  uri=$(mirror)
  if [[ ! -x $root/usr/bin/apt-get ]]; then
    command -v debootstrap >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y debootstrap
    echo "== debootstrap trixie into $root from $uri"
    mkdir -p "$root"
    debootstrap --variant=minbase --include=ca-certificates trixie "$root" "$uri"
  fi
  cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
  bind /proc /proc
  bind /dev /dev
  if [[ ! -f $root/.inkblade-web-tools ]]; then
    printf 'deb %s trixie main\ndeb-src %s trixie main\n' "$uri" "$uri" >"$root/etc/apt/sources.list"
    echo "== installing Emscripten and the build tools in the root"
    in_root sh -c 'export DEBIAN_FRONTEND=noninteractive; apt-get update &&
      apt-get install -y --no-install-recommends emscripten cmake ninja-build make pkg-config dpkg-dev \
        xz-utils bzip2 patch gcc libc6-dev tcl fonts-league-spartan && apt-get clean'
    touch "$root/.inkblade-web-tools"
  fi
}

set_up_root
bind "$repo" /src/inkblade
echo "== libraries (built once each)"
in_root env JOBS="$jobs" bash /src/inkblade/scripts/web-libs.sh
echo "== the game"
in_root env JOBS="$jobs" bash /src/inkblade/scripts/web-game.sh
# Run through sudo, the build belongs to whoever asked for it.
if [[ -n ${SUDO_UID:-} ]]; then chown -R "$SUDO_UID:${SUDO_GID:-$SUDO_UID}" "$repo/build/web" "$repo/build/web-cmake"*; fi
ls -l "$repo/build/web"
