#!/usr/bin/env bash
# Builds the game for the browser into build-web/: the page plumora.html with its script
# (plumora.js), its WebAssembly (plumora.wasm) and the generated placeholder pack with the
# gesture scripts autoplay plays (plumora.data). Serve the folder and open the page:
#
#   python3 -m http.server -d build-web --bind 127.0.0.1 8000   # http://127.0.0.1:8000/plumora.html
#
# Everything comes from Debian: the compiler is Debian's emscripten, and the three C
# libraries the engine calls (zlib, libpng, pugixml) are built here with emcc from
# Debian's own source packages (`apt-get source`), since emscripten's ports would fetch
# their code from elsewhere. The browser could decode PNGs itself, but only
# asynchronously on the page's side, while the engine loads its pictures (and the
# particle definitions' embedded gzip'd PNGs) synchronously through libpng; building
# the same libraries keeps one decoding path on every host. Sounds are the other way
# round: the browser's Web Audio decodes them, which is what it is made for.
#
# The sources and libraries are kept in build-web/deps/ and the game's objects in
# build-web/cmake/, so later builds only compile what changed. The pack comes from the
# native build's assetgen (build/, configured here when it is missing).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build-web
deps=$out/deps
prefix=$deps/prefix
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 6 ] && jobs=6

for tool in emcc emar emcmake; do
  if ! command -v "$tool" >/dev/null; then
    echo "web-build: $tool is missing (Debian package emscripten; tools/setup.sh installs it)" >&2
    exit 1
  fi
done

# emscripten's JavaScript tools need Debian's node modules (acorn); a node that is not
# Debian's own (a newer one installed from elsewhere) does not look there by itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# Debian's emscripten runs on Debian's python, whatever python3 comes first on PATH.
export EMSDK_PYTHON=/usr/bin/python3

# fetch PACKAGE DIR (with the deb-src entry it needs).
source tools/debian-source.sh

# compile_lib NAME SRC_DIR FLAGS FILES...: a static library of the files, once.
compile_lib() {
  local name=$1 dir=$2 flags=$3
  shift 3
  local lib=$prefix/lib/lib$name.a
  [ -f "$lib" ] && return
  echo "web-build: building $name with emcc"
  local objs=$deps/obj-$name
  rm -rf "$objs" && mkdir -p "$objs" "$prefix/lib"
  local f pids=()
  for f in "$@"; do
    # shellcheck disable=SC2086
    emcc -O2 $flags -c "$dir/$f" -o "$objs/$(basename "$f").o" &
    pids+=($!)
    if [ ${#pids[@]} -ge "$jobs" ]; then wait "${pids[0]}"; pids=("${pids[@]:1}"); fi
  done
  for f in "${pids[@]}"; do wait "$f"; done
  emar rcs "$lib.tmp" "$objs"/*.o && mv "$lib.tmp" "$lib"
}

build_deps() {
  mkdir -p "$deps/src" "$prefix/include"
  local zlib=$deps/src/zlib png=$deps/src/libpng pugi=$deps/src/pugixml
  fetch zlib "$zlib"
  fetch libpng1.6 "$png"
  fetch pugixml "$pugi"

  cp "$zlib"/zlib.h "$zlib"/zconf.h "$prefix/include/"
  compile_lib z "$zlib" "-DHAVE_UNISTD_H -DHAVE_STDARG_H" \
    adler32.c compress.c crc32.c deflate.c gzclose.c gzlib.c gzread.c gzwrite.c infback.c \
    inffast.c inflate.c inftrees.c trees.c uncompr.c zutil.c

  # libpng's configuration header as its release ships it; no SIMD code in WebAssembly.
  cp "$png"/scripts/pnglibconf.h.prebuilt "$prefix/include/pnglibconf.h"
  cp "$png"/png.h "$png"/pngconf.h "$prefix/include/"
  compile_lib png16 "$png" "-I$prefix/include -DPNG_ARM_NEON_OPT=0 -DPNG_INTEL_SSE_OPT=0" \
    png.c pngerror.c pngget.c pngmem.c pngpread.c pngread.c pngrio.c pngrtran.c pngrutil.c \
    pngset.c pngtrans.c pngwio.c pngwrite.c pngwtran.c pngwutil.c

  cp "$pugi"/src/pugixml.hpp "$pugi"/src/pugiconfig.hpp "$prefix/include/"
  compile_lib pugixml "$pugi" "-std=c++17" src/pugixml.cpp
}

build_pack() {
  # The placeholder pack, drawn by the native assetgen.
  if [ ! -f build/CMakeCache.txt ]; then
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
  cmake --build build --target assets -j"$jobs"
}

build_game() {
  if [ ! -f "$out/cmake/CMakeCache.txt" ]; then
    emcmake cmake -S . -B "$out/cmake" -DCMAKE_BUILD_TYPE=Release \
      -DPLUMORA_WEB_DEPS="$prefix" -DPLUMORA_WEB_ASSETS="$root/build/assets" \
      -DPLUMORA_WEB_OUT="$out" >/dev/null
  fi
  cmake --build "$out/cmake" --target plumora_web -j"$jobs"
}

start=$(date +%s)
build_deps
build_pack
build_game
echo "web-build: build-web/plumora.html is ready ($(( $(date +%s) - start )) s)"
