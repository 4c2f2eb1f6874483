#!/usr/bin/env bash
# Fuzzes the loaders and parsers with libFuzzer (built with clang in build-fuzz/):
#
#   tools/fuzz.sh [-t SECONDS] [TARGET...]
#
# Every target (png plist particles script config parent_settings asset_path), or the ones named, runs
# for SECONDS (default 30) at the same time, each from its seed corpus
# (tests/fuzz/corpus/NAME) and its regression cases (tests/fuzz/regressions/NAME); what
# the fuzzer learns goes to build-fuzz/fuzz-corpus/NAME and is reused by the next run.
# libpng itself is built with the fuzzer's instrumentation too (from Debian's source
# package, once, into build-fuzz/deps), so the png target's coverage goes into the decoder.
# A crash, leak, sanitizer report or time-out fails the run and leaves the input in
# build-fuzz/fuzz-artifacts/NAME/: fix the fault, then copy that file into
# tests/fuzz/regressions/NAME/ so the normal suite replays it from then on.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=30
if [ "${1:-}" = "-t" ]; then
  seconds=$2
  shift 2
fi
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(png plist particles script config parent_settings asset_path)

# JOBS (default: every core) caps the parallel build jobs, as in test.sh.
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
# The png target reaches into the decoder only if libpng itself carries the fuzzer's
# coverage: the fuzz build links a libpng compiled here, with the same instrumentation,
# from Debian's own source package (apt-get source, which needs a deb-src entry: added
# once, as root, with the same archive and suites as the system's). Built once into
# build-fuzz/deps; the other builds keep the system's libpng.
deps=build-fuzz/deps
png_prefix=$PWD/$deps/libpng-fuzz
source tools/debian-source.sh
build_instrumented_libpng() {
  [ -f "$png_prefix/lib/libpng16.a" ] && return
  local src=$deps/libpng-src
  fetch libpng1.6 "$src"
  echo "fuzz: building libpng with the fuzzer's instrumentation"
  local objs=$deps/libpng-obj
  rm -rf "$objs" "$png_prefix" && mkdir -p "$objs" "$png_prefix/include" "$png_prefix/lib"
  # The configuration header as the release ships it; no SIMD code (the plain C paths
  # are the ones worth fuzzing).
  cp "$src"/scripts/pnglibconf.h.prebuilt "$png_prefix/include/pnglibconf.h"
  cp "$src"/png.h "$src"/pngconf.h "$png_prefix/include/"
  local f pids=()
  for f in png.c pngerror.c pngget.c pngmem.c pngpread.c pngread.c pngrio.c pngrtran.c pngrutil.c \
           pngset.c pngtrans.c pngwio.c pngwrite.c pngwtran.c pngwutil.c; do
    clang -O1 -g -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer \
      -DPNG_ARM_NEON_OPT=0 -DPNG_INTEL_SSE_OPT=0 -I"$png_prefix/include" -c "$src/$f" -o "$objs/$f.o" &
    pids+=($!)
  done
  for f in "${pids[@]}"; do wait "$f"; done
  ar rcs "$png_prefix/lib/libpng16.a.tmp" "$objs"/*.o && mv "$png_prefix/lib/libpng16.a.tmp" "$png_prefix/lib/libpng16.a"
}
mkdir -p "$deps"
build_instrumented_libpng

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLUMORA_FUZZ=ON \
  -DPLUMORA_BENCH=OFF -DPLUMORA_JNI=OFF -DPNG_PNG_INCLUDE_DIR="$png_prefix/include" \
  -DPNG_LIBRARY="$png_prefix/lib/libpng16.a" -DPNG_LIBRARY_RELEASE="$png_prefix/lib/libpng16.a" >/dev/null
cmake --build build-fuzz -j"$jobs" --target fuzz_targets >/dev/null

pids=()
for t in "${targets[@]}"; do
  program=build-fuzz/tests/fuzz/fuzz_$t
  if [ ! -x "$program" ]; then
    echo "fuzz: no target \"$t\"" >&2
    exit 2
  fi
  mkdir -p "build-fuzz/fuzz-corpus/$t" "build-fuzz/fuzz-artifacts/$t" "tests/fuzz/regressions/$t"
  # Inputs up to 64 kB, at most 10 s and 2 GB each; quiet unless something is found.
  "$program" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="build-fuzz/fuzz-artifacts/$t/" \
    "build-fuzz/fuzz-corpus/$t" "tests/fuzz/corpus/$t" "tests/fuzz/regressions/$t" \
    >"build-fuzz/fuzz-$t.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "build-fuzz/fuzz-$t.log" | grep -o '[0-9]*$' || true)
    edges=$(grep -o 'cov: [0-9]*' "build-fuzz/fuzz-$t.log" | tail -1 | grep -o '[0-9]*$' || true)
    echo "fuzz $t: ${runs:-?} inputs in ${seconds} s, ${edges:-?} edges, nothing found"
  else
    failed=1
    echo "fuzz $t: FAILED (log: build-fuzz/fuzz-$t.log)"
    grep -E 'ERROR|SUMMARY|Test unit written' "build-fuzz/fuzz-$t.log" | head -5 || true
  fi
done
exit $failed
