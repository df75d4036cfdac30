#!/usr/bin/env bash
# Installs what is missing, builds KOYO, makes the Debian package
# build/koyo_<version>_<arch>.deb and installs it (through sudo when not root).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
build=${KOYO_BUILD_DIR:-build}
(cd "$build" && cpack -G DEB)
deb=$(ls -t "$build"/koyo_*_*.deb | head -n 1)
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y "$(realpath "$deb")"
echo "installed $deb"
