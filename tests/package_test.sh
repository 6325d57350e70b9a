#!/usr/bin/env bash
# The .deb holds the program, the generator, the menu entry and the icon, and
# depends on the libraries it links.
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
(cd "$build" && cpack -G DEB -B "$out" >/dev/null)
deb=$(ls "$out"/pellumbra_*.deb)
contents=$(dpkg-deb -c "$deb")
for f in ./usr/bin/pellumbra ./usr/bin/pellumbra-siggen ./usr/share/applications/pellumbra.desktop \
         ./usr/share/pixmaps/pellumbra.xpm; do
  grep -q " $f\$" <<<"$contents" || { echo "FAIL: $f missing from $deb"; exit 1; }
done
depends=$(dpkg-deb -f "$deb" Depends)
for d in libqt6widgets6 fonts-dejavu-core; do
  grep -q "$d" <<<"$depends" || { echo "FAIL: no dependency on $d: $depends"; exit 1; }
done
dpkg-deb -x "$deb" "$out/root"
desktop-file-validate "$out/root/usr/share/applications/pellumbra.desktop"
echo "package test passed: $(basename "$deb")"
