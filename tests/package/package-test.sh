#!/usr/bin/env bash
# Builds the Debian package from the build folder, unpacks it into a throw-away
# root and runs koyo-cli from there with nothing of the build tree around.
# Also validates the desktop entry, the AppStream file and the manual pages.
#   package-test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/koyo_*_*.deb)
echo "package: $(basename "$deb")"
dpkg-deb --field "$deb" Depends | grep -q 'libqt6core6' || { echo "no computed dependencies"; exit 1; }

root=$work/root
dpkg-deb -x "$deb" "$root"
for f in usr/bin/koyo usr/bin/koyo-cli usr/share/koyo/SAMPLE.OPT usr/share/koyo/PUBLIC.365 \
         usr/share/applications/org.quillory.koyo.desktop usr/share/mime/packages/koyo-diary.xml \
         usr/share/metainfo/org.quillory.koyo.metainfo.xml usr/share/icons/hicolor/48x48/apps/koyo.png \
         usr/share/icons/hicolor/scalable/apps/koyo.svg usr/share/man/man1/koyo-cli.1.gz \
         usr/share/man/man1/koyo.1.gz usr/share/bash-completion/completions/koyo-cli; do
  [ -e "$root/$f" ] || { echo "missing in the package: /$f"; exit 1; }
done

# Printing and drawing the images live in modules the window loads when first
# needed (the user prints, the image cache lacks an image): the package holds
# each where the program looks (bin/../lib.../koyo), the program itself does
# not link the Qt library the module holds, the package depends on it.
check_module() { # MODULE WHAT LIBRARY PACKAGE
  module=$(cd "$root/usr" && find lib* -path "*/koyo/$1.so")
  [ -n "$module" ] || { echo "missing in the package: the $2 module $1.so"; exit 1; }
  if readelf -d "$root/usr/bin/koyo" | grep -q "$3"; then
    echo "koyo links $3; only the $2 module should"; exit 1
  fi
  readelf -d "$root/usr/$module" | grep -q "$3" || { echo "the $2 module does not link $3"; exit 1; }
  dpkg-deb --field "$deb" Depends | grep -q "$4" || { echo "no dependency on $4"; exit 1; }
}
check_module koyo-print print libQt6PrintSupport libqt6printsupport6
check_module koyo-svg SVG libQt6Svg libqt6svg6

# Run from the unpacked root as a fresh user would: a new home, no build tree.
home=$work/home
mkdir -p "$home"
run() { (cd / && env -i PATH=/usr/bin:/bin HOME="$home" LANG=C.UTF-8 "$root/usr/bin/koyo-cli" "$@"); }
run --version | grep -qx "koyo-cli [0-9.]*" || { echo "koyo-cli --version failed"; exit 1; }
holidays=$(run holidays 2026)
grep -qx "2026-01-01 元日" <<<"$holidays" || { echo "holidays from the package:"; echo "$holidays"; exit 1; }
grep -qx "2026-09-22 国民の休日" <<<"$holidays" || { echo "no citizens' holiday in 2026"; exit 1; }
day=$(run day 01-01)
grep -q "元日" <<<"$day" || { echo "day from the package:"; echo "$day"; exit 1; }

if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$root/usr/share/metainfo/org.quillory.koyo.metainfo.xml"
fi
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/usr/share/applications/org.quillory.koyo.desktop"
fi
if command -v groff >/dev/null; then
  for page in koyo koyo-cli; do
    warnings=$(zcat "$root/usr/share/man/man1/$page.1.gz" | groff -k -man -Tutf8 -ww -z 2>&1)
    [ -z "$warnings" ] || { echo "$page.1: $warnings"; exit 1; }
  done
fi
bash -n "$root/usr/share/bash-completion/completions/koyo-cli"
echo "package test passed"
