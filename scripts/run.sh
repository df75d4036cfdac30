#!/usr/bin/env bash
# Installs what is missing, builds KOYO and starts it. Arguments go to the
# program (a diary to open). Without a display the window opens under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
program=${KOYO_BUILD_DIR:-build}/bin/koyo
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: starting KOYO under Xvfb."
  exec xvfb-run -a "$program" "$@"
fi
exec "$program" "$@"
