#!/usr/bin/env bash
# Cross-compiles the core and koyo-cli for Windows with MinGW-w64 (installed
# when missing), to check that the Windows build still compiles.
set -euo pipefail
cd "$(dirname "$0")/.."
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
if ! command -v x86_64-w64-mingw32-g++-posix >/dev/null; then
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq g++-mingw-w64-x86-64-posix
fi
build=${KOYO_WINDOWS_BUILD_DIR:-build-windows}
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
  -DKOYO_BUILD_UI=OFF -DKOYO_BUILD_TESTS=OFF -DKOYO_BUILD_BENCH=OFF
cmake --build "$build" -j "$(nproc)"
echo "Built: $build/bin/koyo-cli.exe"
