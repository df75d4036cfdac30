#!/usr/bin/env bash
# Installs what building, running and testing KOYO need on Debian 12, and
# nothing that is already there. Uses sudo when not run as root.
set -euo pipefail

packages=(
  build-essential cmake pkg-config libsodium-dev libfontconfig-dev
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 qt6-qpa-plugins qt6-translations-l10n libgl-dev
  fonts-ipafont-gothic fonts-ipafont-mincho fonts-liberation
  locales xvfb xauth
  dpkg-dev appstream desktop-file-utils groff-base poppler-utils
  # For running only (no test needs them): colour emoji for the texts, and
  # Japanese input through fcitx5 (its Qt 6 module) or ibus (Qt 6 has its
  # module built in), each with the Mozc engine.
  fonts-noto-color-emoji
  fcitx5 fcitx5-frontend-qt6 fcitx5-mozc
  ibus ibus-mozc
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The date-stamp tests read glibc's Japanese date and time forms.
if [ -f /etc/locale.gen ] && ! locale -a 2>/dev/null | grep -qix 'ja_JP\.utf-\?8'; then
  echo "Generating the ja_JP.UTF-8 locale"
  "${sudo_cmd[@]}" sed -i 's/^# *ja_JP.UTF-8/ja_JP.UTF-8/' /etc/locale.gen
  "${sudo_cmd[@]}" locale-gen
fi
