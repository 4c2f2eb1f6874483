#!/usr/bin/env bash
# Start-up phases of the windowed game, median of several runs:
#   bench/startup.sh [RUNS] [PLUMORA]       (needs a display: DISPLAY=:99 under Xvfb)
# Each run starts `plumora --timings`, lets it run one second and ends it with SIGINT
# (SDL turns that into a normal quit, so the exit figures are printed too).
set -euo pipefail
runs=${1:-9}
plumora=${2:-"$(dirname "$0")/../build/platform/desktop/plumora"}
out=$(mktemp)
trap 'rm -f "$out"' EXIT
for _ in $(seq "$runs"); do
  timeout -s INT 1 "$plumora" --timings 2>&1 | grep '^timings:' >>"$out" || true
done
# "timings: first frame presented 71.2 ms" -> the phase and its median.
awk '/ ms$/ && !/ticks,/ && !/longest frame/ {
       phase = $0; sub(/^timings: /, "", phase); sub(/ [0-9.]+ ms$/, "", phase)
       v[phase] = v[phase] " " $(NF - 1); if (!(phase in seen)) { order[++n] = phase; seen[phase] = 1 }
     }
     END {
       for (i = 1; i <= n; ++i) {
         m = split(substr(v[order[i]], 2), xs, " ")
         for (a = 1; a <= m; ++a) for (b = a + 1; b <= m; ++b) if (xs[b] + 0 < xs[a] + 0) { t = xs[a]; xs[a] = xs[b]; xs[b] = t }
         printf "%-24s %7.1f ms (median of %d)\n", order[i], xs[int((m + 1) / 2)], m
       }
     }' "$out"
