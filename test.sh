#!/usr/bin/env bash
# Sets up what is missing, builds twice (normal, and with AddressSanitizer +
# UndefinedBehaviorSanitizer) and runs every test on both builds, builds the game for
# the browser and plays its page in headless Chromium, then fuzzes each
# loader and parser for FUZZ_SECONDS (default 30) with libFuzzer (tools/fuzz.sh).
# ctest runs each test case in a process of its own and, as `whole.PROGRAM`, each test
# program whole in one process (tests/CMakeLists.txt), so a test that leans on what
# another left behind fails. JOBS (default: every core) caps the parallel jobs.
set -euo pipefail
cd "$(dirname "$0")"

./tools/setup.sh

jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}

echo "== normal build"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

echo "== browser build (emscripten, build-web/) and the page in headless Chromium"
# build-web/ is kept between runs, so only the first build compiles everything.
./tools/web-build.sh
/usr/bin/python3 tests/web/page_test.py build-web

echo "== sanitizer build (ASan + UBSan)"
# The JVM cannot load a sanitized library without preloading the runtime, so the JNI
# harness runs in the normal build only.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DPLUMORA_SANITIZE=ON \
  -DPLUMORA_BENCH=OFF -DPLUMORA_JNI=OFF >/dev/null
cmake --build build-asan -j"$jobs"
# A frame that has returned stays poisoned: a reference into a finished test's frame
# (a factory left in a registry, say) is caught where it is read.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs"

echo "== fuzzing (libFuzzer, ${FUZZ_SECONDS:-30} s a target, all at once)"
./tools/fuzz.sh -t "${FUZZ_SECONDS:-30}"
