#!/usr/bin/env bash
# The .deb holds the program, the generator, the menu entry, the icon and the
# manual pages, depends on the libraries it links, and lintian finds no error.
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
(cd "$build" && cpack -G DEB -B "$out" >/dev/null)
deb=$(ls "$out"/pellumbra_*.deb)
contents=$(dpkg-deb -c "$deb")
for f in ./usr/bin/pellumbra ./usr/bin/pellumbra-siggen ./usr/share/applications/pellumbra.desktop \
         ./usr/share/pixmaps/pellumbra.xpm ./usr/share/man/man1/pellumbra.1.gz \
         ./usr/share/man/man1/pellumbra-siggen.1.gz ./usr/share/doc/pellumbra/copyright \
         ./usr/share/doc/pellumbra/changelog.gz; do
  grep -q " $f\$" <<<"$contents" || { echo "FAIL: $f missing from $deb"; exit 1; }
done
depends=$(dpkg-deb -f "$deb" Depends)
for d in libqt6widgets6 libqt6serialport6 fonts-dejavu-core; do
  grep -q "$d" <<<"$depends" || { echo "FAIL: no dependency on $d: $depends"; exit 1; }
done
grep -q qt6-translations-l10n <<<"$(dpkg-deb -f "$deb" Recommends)" || { echo "FAIL: Qt's German translations not recommended"; exit 1; }
dpkg-deb -x "$deb" "$out/root"
desktop-file-validate "$out/root/usr/share/applications/pellumbra.desktop"
man --warnings -l "$out/root/usr/share/man/man1/pellumbra.1.gz" >/dev/null
lintian --fail-on error --suppress-tags-from-file /dev/null "$deb" 2>/dev/null || { echo "FAIL: lintian finds errors"; lintian "$deb"; exit 1; }
echo "package test passed: $(basename "$deb")"
