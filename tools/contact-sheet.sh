#!/usr/bin/env bash
# Plays the whole game headless (scripts/playthrough.play) with a screenshot at every
# stage that changes what is on screen, and puts the shots on one captioned contact
# sheet. Usage: tools/contact-sheet.sh [OUT.png]   (default build/contact-sheet.png)
# Expects a configured build in build/ (./run.sh or ./test.sh makes one).
set -euo pipefail
cd "$(dirname "$0")/.."

out=${1:-build/contact-sheet.png}
shots=build/shots
jobs=$(nproc 2>/dev/null || echo 2)
cmake --build build -j"$jobs" --target plumora contactsheet assets >/dev/null

rm -rf "$shots"
mkdir -p "$shots"
./build/platform/desktop/plumora --headless --assets build/assets \
  --script scripts/playthrough.play --shots "$shots" >build/playthrough.log
./build/tools/assetgen/contactsheet "$shots" "$out" --columns 8 >/dev/null
echo "Contact sheet of $(ls "$shots"/*.png | wc -l) stages: $out"
