#!/usr/bin/env bash
# Starts Pellumbra on the signal generator's pseudo-terminal, already running,
# unless PELLUMBRA_COM3 names a device to use as COM3 instead. The generator
# ends with the program.
set -euo pipefail
build=${1:-build}

if [ -n "${PELLUMBRA_COM3:-}" ]; then
  exec "$build/app/pellumbra"
fi

coproc GENERATOR { exec "$build/tools/pellumbra-siggen" --wave sine --period 250 --amplitude 100 --offset 128; }
generator=$GENERATOR_PID
trap 'kill "$generator" 2>/dev/null; wait "$generator" 2>/dev/null || true' EXIT
read -r device <&"${GENERATOR[0]}"
echo "Signal generator on $device"
"$build/app/pellumbra" --port "$device" --start
