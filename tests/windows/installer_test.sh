#!/usr/bin/env bash
# The installer under wine, silently: the program, its icon and Start-menu
# entry and its Apps entry are there and the installed program runs; the
# uninstaller leaves nothing of it behind.
# Argument: the installer.
set -euo pipefail
installer=$(realpath "$1")
source "$(dirname "$0")/wineprefix.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }

folder="$WINEPREFIX/drive_c/Program Files/Pellumbra"
shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Pellumbra.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Pellumbra'

wine "$installer" /S
for f in pellumbra.exe pellumbra-siggen.exe pellumbra.ico uninstall.exe; do
  [ -f "$folder/$f" ] || fail "$f was not installed"
done
[ -f "$shortcut" ] || fail "no Start-menu entry"
wine reg query "$key" /v DisplayName 2>/dev/null | grep -q Pellumbra || fail "no Apps entry"
version=$(wine "$folder/pellumbra.exe" --version | tr -d '\r')
[ "${version%% *}" = pellumbra ] || fail "the installed program answered '$version'"

# The uninstaller runs from a copy of itself and returns at once: wait for it.
wine "$folder/uninstall.exe" /S
for _ in $(seq 100); do [ -e "$folder" ] || break; sleep 0.2; done
[ ! -e "$folder" ] || fail "left behind: $(ls "$folder")"
[ ! -e "$shortcut" ] || fail "the Start-menu entry is still there"
wine reg query "$key" >/dev/null 2>&1 && fail "the Apps entry is still there"
echo "installer under wine: install, run, uninstall: passed"
