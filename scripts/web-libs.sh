#!/usr/bin/env bash
# Inside the Debian 13 root (scripts/web.sh runs it): builds each library the game links for the
# web from its Debian source package and installs it, static, into one prefix. A stamp per
# library makes a rerun skip what is already there; source and build trees are deleted once
# installed (disk is short). Nothing is fetched from anywhere but the Debian mirror.
set -euo pipefail
prefix=${INKBLADE_WEB_PREFIX:-/opt/inkblade-web}
jobs=${JOBS:-6}
stamps=$prefix/stamps
work=/var/tmp/inkblade-web
mkdir -p "$stamps" "$work"
export EM_CACHE=${EM_CACHE:-/usr/share/emscripten/cache}

# C++ exceptions are caught by the game (CLI11, nlohmann-json) and by spdlog: every C++ library is
# built for Emscripten's exception handling so a throw can cross it.
cmake_args=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF
  -DCMAKE_CXX_FLAGS=-fexceptions)

# A mirror can lag behind its own index by a stable update: then the newest revision of the
# same upstream release that the mirror does hold, with its Debian patches.
fetch_earlier_revision() {
  local pkg=$1 mirror dir version name f
  mirror=$(awk '$1 == "deb-src" { print $2; exit }' /etc/apt/sources.list)
  dir=$(apt-cache showsrc "$pkg" | awk '/^Directory:/ { print $2; exit }')
  version=$(apt-cache showsrc "$pkg" | awk '/^Version:/ { print $2; exit }')
  version=${version#*:}
  while [[ $version =~ ^(.*)\+deb[0-9]+u([0-9]+)$ ]]; do
    if ((BASH_REMATCH[2] > 1)); then
      version="${BASH_REMATCH[1]}+deb${version##*+deb}"
      version="${version%u*}u$((BASH_REMATCH[2] - 1))"
    else
      version=${BASH_REMATCH[1]}
    fi
    name="${pkg}_${version}.dsc"
    /usr/lib/apt/apt-helper download-file "$mirror/$dir/$name" "$name" >/dev/null 2>&1 || continue
    echo "   the mirror lacks the newest revision; using $version"
    for f in $(awk '/^Files:/ { on = 1; next } /^[^ ]/ { on = 0 } on { print $3 }' "$name"); do
      [[ -f $f ]] || /usr/lib/apt/apt-helper download-file "$mirror/$dir/$f" "$f" >/dev/null
    done
    dpkg-source --no-check -x "$name" >/dev/null
    return 0
  done
  return 1
}

# A mirror missing the .dsc still had the tarballs apt-get fetched before it failed: unpack them
# as dpkg-source would, Debian's patches applied in their order. Missing Debian's own part too,
# the upstream tarball is used as it is (said so in the log).
unpack_without_dsc() {
  local orig debian dir p
  orig=$(find . -maxdepth 1 -name '*.orig.tar.*' ! -name '*.asc' | head -n 1)
  debian=$(find . -maxdepth 1 -name '*.debian.tar.*' ! -name '*.asc' | head -n 1)
  [[ -n $orig ]] || return 1
  echo "   the mirror lacks $1's .dsc; unpacking $(basename "$orig") with ${debian:-no Debian patches}"
  dir=$(tar -tf "$orig" | head -n 1 | cut -d/ -f1)
  tar -xf "$orig"
  [[ -z $debian ]] || tar -xf "$debian" -C "$dir"
  if [[ -f $dir/debian/patches/series ]]; then
    for p in $(grep -v -e '^#' -e '^$' "$dir/debian/patches/series" | awk '{ print $1 }'); do
      patch -d "$dir" -p1 -s <"$dir/debian/patches/$p"
    done
  fi
}

# fetch PACKAGE: unpacks its Debian source (patches applied) into $work/PACKAGE and cds there.
fetch() {
  rm -rf "${work:?}/$1"
  mkdir -p "$work/$1"
  cd "$work/$1"
  apt-get source -qq "$1" >/dev/null 2>&1 || fetch_earlier_revision "$1" || unpack_without_dsc "$1" || {
    echo "no source for $1 on the mirror" >&2
    exit 1
  }
  src=$(find . -mindepth 1 -maxdepth 1 -type d | head -n 1)
  echo "   $(basename "$src")"
}

done_with() {
  cd /
  rm -rf "${work:?}/$1"
  touch "$stamps/$1"
}

# cmake_lib PACKAGE [CMAKE OPTIONS...]
cmake_lib() {
  local pkg=$1
  shift
  [[ -f $stamps/$pkg ]] && return
  echo "== $pkg"
  fetch "$pkg"
  emcmake cmake -S "$src" -B build "${cmake_args[@]}" "$@" >build.log 2>&1 || {
    cat build.log
    exit 1
  }
  cmake --build build -j "$jobs" >>build.log 2>&1 || {
    tail -n 60 build.log
    exit 1
  }
  cmake --install build >/dev/null
  done_with "$pkg"
}

# SQLite: the Debian source is the full tree; its amalgamation (sqlite3.c) is generated with the
# root's own compiler and tclsh, then compiled for the web as one static library.
sqlite_lib() {
  [[ -f $stamps/sqlite3 ]] && return
  echo "== sqlite3"
  fetch sqlite3
  (cd "$src" && CC=gcc ./configure --disable-tcl >configure.log 2>&1 && make -j "$jobs" sqlite3.c >make.log 2>&1) || {
    tail -n 40 "$src"/configure.log "$src"/make.log
    exit 1
  }
  emcc -O2 -c "$src/sqlite3.c" -o sqlite3.o -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_DQS=0
  mkdir -p "$prefix/lib" "$prefix/include"
  emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o
  cp "$src/sqlite3.h" "$src/sqlite3ext.h" "$prefix/include/"
  done_with sqlite3
}

cmake_lib freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON
cmake_lib libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF
cmake_lib libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
# The game's sounds are made in code: no decoders.
cmake_lib libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_GME=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_WAVE=ON
cmake_lib box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
sqlite_lib
cmake_lib fmtlib -DFMT_TEST=OFF -DFMT_DOC=OFF
cmake_lib spdlog -DSPDLOG_FMT_EXTERNAL=ON -DSPDLOG_BUILD_EXAMPLE=OFF -DSPDLOG_BUILD_TESTS=OFF \
  -DSPDLOG_BUILD_BENCH=OFF
cmake_lib nlohmann-json3 -DJSON_BuildTests=OFF
cmake_lib cli11 -DCLI11_BUILD_TESTS=OFF -DCLI11_BUILD_EXAMPLES=OFF -DCLI11_BUILD_DOCS=OFF -DCLI11_PRECOMPILED=OFF
echo "   libraries in $prefix"
