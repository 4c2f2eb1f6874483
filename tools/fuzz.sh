#!/usr/bin/env bash
# Fuzzes the loaders and parsers with libFuzzer (built with clang in build-fuzz/):
#
#   tools/fuzz.sh [-t SECONDS] [TARGET...]
#
# Every target (png plist particles script config parent_settings asset_path), or the ones named, runs
# for SECONDS (default 30) at the same time, each from its seed corpus
# (tests/fuzz/corpus/NAME) and its regression cases (tests/fuzz/regressions/NAME); what
# the fuzzer learns goes to build-fuzz/fuzz-corpus/NAME and is reused by the next run.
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

jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 8 ] && jobs=8
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLUMORA_FUZZ=ON \
  -DPLUMORA_BENCH=OFF -DPLUMORA_JNI=OFF >/dev/null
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
    echo "fuzz $t: ${runs:-?} inputs in ${seconds} s, nothing found"
  else
    failed=1
    echo "fuzz $t: FAILED (log: build-fuzz/fuzz-$t.log)"
    grep -E 'ERROR|SUMMARY|Test unit written' "build-fuzz/fuzz-$t.log" | head -5 || true
  fi
done
exit $failed
