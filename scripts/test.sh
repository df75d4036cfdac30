#!/usr/bin/env bash
# Installs what is missing, builds KOYO with its tests and runs every test.
# In CI (CI set) or with KOYO_SANITIZE=1 it then runs scripts/sanitize.sh:
# the tests again under the sanitizers, and the fuzz targets.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
cd "${KOYO_BUILD_DIR:-build}"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)"
cd - >/dev/null
if [ -n "${CI:-}" ] || [ "${KOYO_SANITIZE:-0}" = 1 ]; then
  scripts/sanitize.sh
fi
