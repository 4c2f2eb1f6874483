#!/usr/bin/env bash
# Sets up what is missing, builds, generates the placeholder assets and starts the game:
# a window where a display exists, otherwise the headless playthrough with screenshots.
set -euo pipefail
cd "$(dirname "$0")"

./tools/setup.sh

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs" --target plumora assets

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/platform/desktop/plumora --assets build/assets "$@"
fi

shots=build/shots
mkdir -p "$shots"
echo "No display found: running the headless playthrough (screenshots in $shots/)."
./build/platform/desktop/plumora --headless --assets build/assets \
  --script scripts/playthrough.play --shots "$shots" "$@"
echo "Screenshots written to $shots/."
