#!/usr/bin/env bash
# Plays the whole game headless (scripts/playthrough.play) with a screenshot at every
# stage that changes what is on screen, then the parents' area and its rest screen
# (scripts/parents-rest.play, whose own shots come last as 11-parents-*), and puts the
# shots on one captioned contact sheet.
# Usage: tools/contact-sheet.sh [OUT.png]   (default build/contact-sheet.png)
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
# The parents' script plays the mother's meal again after the rest screen: only its own
# pictures join the playthrough's.
parents=build/shots-parents
rm -rf "$parents"
mkdir -p "$parents"
./build/platform/desktop/plumora --headless --assets build/assets \
  --script scripts/parents-rest.play --shots "$parents" >build/parents.log
cp "$parents"/11-parents-*.png "$shots"/
./build/tools/assetgen/contactsheet "$shots" "$out" --columns 8 >/dev/null
echo "Contact sheet of $(ls "$shots"/*.png | wc -l) stages: $out"
