#!/usr/bin/env bash
# Runs a Windows test program under wine: ctest's emulator for the cross-built
# tests. COM3 is one end of a pseudo-terminal pair, COM4 the other, so a test
# plays the board by writing to COM4. The preloaded library gives the
# pseudo-terminals the modem lines that wine's serial waits need; it is
# built beside the test programs.
# Usage: winerun.sh PROGRAM [ARGUMENTS...]
set -euo pipefail
preload=$(cd "$(dirname "$1")" && pwd)/ptymodemlines.so
source "$(dirname "$0")/wineprefix.sh"

dir=$(mktemp -d)
socat pty,raw,echo=0,link="$dir/device" pty,raw,echo=0,link="$dir/board" >/dev/null 2>&1 </dev/null &
relay=$!
cleanup() {
  kill "$relay" 2>/dev/null || true
  wait "$relay" 2>/dev/null || true
  rm -rf "$dir"
}
trap cleanup EXIT
for _ in $(seq 100); do
  [ -e "$dir/device" ] && [ -e "$dir/board" ] && break
  sleep 0.05
done
ln -sfn "$(readlink -f "$dir/device")" "$WINEPREFIX/dosdevices/com3"
ln -sfn "$(readlink -f "$dir/board")" "$WINEPREFIX/dosdevices/com4"

LD_PRELOAD=$preload wine "$@"
