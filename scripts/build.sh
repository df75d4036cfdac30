#!/usr/bin/env bash
# Configures and builds KOYO into build/ (or $KOYO_BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${KOYO_BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$(nproc)" "$@"
