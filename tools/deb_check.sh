#!/usr/bin/env bash
# The Debian package on a fresh Debian 12: builds the .deb from build/rel (Release) unless one is
# given, makes a minimal bookworm root with debootstrap from this machine's package mirror,
# installs the package there with apt-get (which pulls its dependencies) and, inside the root,
# runs `inkblade --version` and a 30-second headless bot run, checking its summary and keeping its
# last frame as $TMPDIR/inkblade-deb-check.png.
#
#   tools/deb_check.sh [--deb FILE] [--limit S] [--keep]
#
# Needs root (debootstrap, chroot, mounting /proc) and the network to the mirror: without them it
# says so and exits 0 without checking anything. --limit bounds the whole check (default 900 s,
# the build included); --keep keeps the root (its path is printed). Exits 1 when a step fails.
set -euo pipefail

deb=""
limit=900
keep=0
usage() { sed -n '2,12s/^# \{0,1\}//p' "$0"; }
while [[ $# -gt 0 ]]; do
  case "$1" in
    --deb) deb="$2"; shift 2 ;;
    --limit) limit="$2"; shift 2 ;;
    --keep) keep=1; shift ;;
    -h | --help) usage; exit 0 ;;
    *) echo "deb_check: unknown option $1" >&2; usage >&2; exit 2 ;;
  esac
done
[[ "$limit" =~ ^[0-9]+$ ]] || { echo "deb_check: not a whole number: $limit" >&2; exit 2; }
src=$(cd "$(dirname "$0")/.." && pwd)
deadline=$((SECONDS + limit))
left() { local s=$((deadline - SECONDS)); echo $((s > 1 ? s : 1)); }
skip() { echo "deb_check: SKIP: $*"; exit 0; }
fail() { echo "deb_check: FAIL: $*" >&2; exit 1; }

[ "$(id -u)" -eq 0 ] || skip "needs root (debootstrap, chroot, mount)"

# The first bookworm source of this machine, one-line or deb822 form.
mirror=$(
  cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
    awk '$1 == "deb" && $0 ~ / bookworm / { for (i = 2; i <= NF; i++) if ($i ~ /^https?:/) { print $i; exit } }' ||
    true
)
if [ -z "$mirror" ]; then
  mirror=$(cat /etc/apt/sources.list.d/*.sources 2>/dev/null |
    awk '/^URIs:/ { uri = $2 } /^Suites:/ && / bookworm( |$)/ && uri { print uri; exit }' || true)
fi
[ -n "$mirror" ] || mirror=http://deb.debian.org/debian
timeout 20 curl -sfI "$mirror/dists/bookworm/Release" >/dev/null || skip "cannot reach the mirror $mirror"

if ! command -v debootstrap >/dev/null; then
  echo "deb_check: installing debootstrap"
  DEBIAN_FRONTEND=noninteractive timeout "$(left)" apt-get install -y -qq --no-install-recommends debootstrap \
    >/dev/null || fail "cannot install debootstrap"
fi

if [ -z "$deb" ]; then
  echo "deb_check: building the package in build/rel"
  timeout "$(left)" cmake -S "$src" -B "$src/build/rel" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  timeout "$(left)" cmake --build "$src/build/rel" -j 6 --target inkblade inkblade_icons >/dev/null
  (cd "$src/build/rel" && timeout "$(left)" cpack -G DEB >/dev/null 2>&1) || fail "cpack"
  deb=$(ls -t "$src"/build/rel/inkblade_*.deb | head -1)
fi
[ -f "$deb" ] || fail "no package $deb"
deb=$(cd "$(dirname "$deb")" && pwd)/$(basename "$deb")
echo "deb_check: $(basename "$deb"), $(du -k "$deb" | cut -f1) KiB"

root=$(mktemp -d /var/tmp/inkblade-deb-check.XXXXXX)
cleanup() {
  umount "$root/proc" 2>/dev/null || true
  if [ "$keep" -eq 1 ]; then echo "deb_check: root kept in $root"; else rm -rf "$root"; fi
}
trap cleanup EXIT

echo "deb_check: debootstrap bookworm from $mirror"
timeout "$(left)" debootstrap --variant=minbase bookworm "$root" "$mirror" >"$root.log" 2>&1 ||
  fail "debootstrap (log: $root.log)"
rm -f "$root.log"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
cp "$deb" "$root/tmp/"
in_root() { timeout "$(left)" chroot "$root" env DEBIAN_FRONTEND=noninteractive LC_ALL=C "$@"; }
log=$root.apt.log
apt=(apt-get -o APT::Sandbox::User=root -y -qq)
in_root "${apt[@]}" update >"$log" 2>&1 || fail "apt-get update in the root (log: $log)"
in_root "${apt[@]}" install "/tmp/$(basename "$deb")" >"$log" 2>&1 || fail "apt-get install of the package (log: $log)"
rm -f "$log"
echo "deb_check: installed, $(in_root dpkg-query -W -f='${Installed-Size}' inkblade) KiB on disk;" \
  "$(in_root dpkg-query -W -f='${Depends}' inkblade)"

version=$(in_root inkblade --version) || fail "inkblade --version"
echo "deb_check: inkblade --version: $version"
in_root env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy HOME=/root inkblade --headless --bot --seed 1 \
  --scene GameScene --level 1 --seconds 30 --data-dir /tmp/d --summary /tmp/s.json --screenshot /tmp/shot.png \
  >"$root/tmp/run.log" 2>&1 || fail "the headless bot run exited with $?: $(tail -5 "$root/tmp/run.log")"
summary=$(tr -d ' \n' <"$root/tmp/s.json")
grep -q '"levels_started":\[1' <<<"$summary" || fail "no level started: $summary"
echo "deb_check: headless bot run: $(grep -o '"levels_\(started\|won\|lost\)":\[[0-9,]*\]' <<<"$summary" | tr '\n' ' ')"
# The screenshot proves the parts opened only on demand are there too: GL off-screen, SDL_image.
[ -s "$root/tmp/shot.png" ] || fail "the run saved no screenshot: $(tail -5 "$root/tmp/run.log")"
cp "$root/tmp/shot.png" "${TMPDIR:-/tmp}/inkblade-deb-check.png"
echo "deb_check: its last frame: ${TMPDIR:-/tmp}/inkblade-deb-check.png"
echo "deb_check: OK"
