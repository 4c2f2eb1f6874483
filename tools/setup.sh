#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
# As root it runs apt-get itself; otherwise it prints the exact line to run.
set -euo pipefail

packages=(
  cmake g++ pkg-config
  libpng-dev zlib1g-dev libpugixml-dev
  libsdl2-dev libsdl2-mixer-dev
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
  libcairo2-dev
  # The placeholder pack's word sounds ("delicious", "ouch", ...) are spoken by it.
  espeak-ng
  openjdk-17-jdk-headless
  # The NDK's <android/asset_manager.h>: the Android asset source is built and tested here.
  android-platform-frameworks-native-headers
  libgtest-dev libgmock-dev libbenchmark-dev
  # The fuzz targets: clang and its runtime libraries (libFuzzer, ASan, UBSan).
  clang libclang-rt-14-dev
  # The browser build (tools/web-build.sh): emscripten, and dpkg-dev for apt-get source
  # of the C libraries it builds; its test drives Debian's Chromium through selenium.
  emscripten dpkg-dev
  chromium chromium-driver python3-selenium
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
else
  echo "setup: missing packages; run:"
  echo "  sudo apt-get install ${missing[*]}"
  exit 1
fi
