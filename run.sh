#!/usr/bin/env bash
# Sets up what is missing, builds, generates the placeholder assets and starts the game:
# a window where a display exists, otherwise the headless playthrough with a screenshot
# of every stage on one contact sheet.
set -euo pipefail
cd "$(dirname "$0")"

./tools/setup.sh

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs" --target plumora contactsheet assets

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/platform/desktop/plumora --assets build/assets "$@"
fi

echo "No display found: playing the whole game headless, a screenshot at every stage."
./tools/contact-sheet.sh build/contact-sheet.png
echo "Screenshots in build/shots/, the event log in build/playthrough.log."
