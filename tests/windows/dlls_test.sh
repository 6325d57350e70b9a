#!/usr/bin/env bash
# The Windows programs run from their own file alone: they import nothing but
# DLLs that every Windows has (no Qt, no C++ runtime, no thread library).
# mpr.dll (network drives) comes with QStorageInfo, which names a full disk.
# Arguments: objdump for the target, the programs.
set -euo pipefail
objdump=$1
shift
status=0
for program in "$@"; do
  foreign=$("$objdump" -p "$program" | sed -n 's/^\s*DLL Name: //p' |
    grep -viE '^(kernel32|user32|gdi32|advapi32|shell32|ole32|oleaut32|comdlg32|imm32|winmm|ws2_32|version|uxtheme|dwmapi|shcore|shlwapi|userenv|netapi32|authz|wtsapi32|mpr|setupapi|d3d9|d3d11|dxgi|msvcrt|api-ms-win-[a-z0-9-]+)\.dll$' || true)
  if [ -n "$foreign" ]; then
    echo "FAIL: $(basename "$program") needs DLLs that Windows does not have: $foreign" >&2
    status=1
  fi
done
[ "$status" -eq 0 ] && echo "only system DLLs: $*"
exit "$status"
