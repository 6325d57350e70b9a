#!/usr/bin/env bash
# Starts Pellumbra on the signal generator's pseudo-terminal, already running,
# unless PELLUMBRA_COM3 names a device to use as COM3 instead. The generator
# ends with the program. FORMAT=bytes plays a board that sends one byte a
# sample of two channels, framed by AA 55 and a sum8 (make run FORMAT=bytes);
# FORMAT=words one that sends 12-bit readings as 16-bit words, low byte first;
# FORMAT=text one that prints 10-bit readings of two inputs as labelled lines;
# FORMAT=eight one that sends a byte a sample of eight channels, each an
# eighth of a period behind the one before.
set -euo pipefail
build=${1:-build}

if [ -n "${PELLUMBRA_COM3:-}" ]; then
  exec "$build/app/pellumbra"
fi

wave=(--wave sine --period 250 --amplitude 100 --offset 128)
wire=()
case "${FORMAT:-pairs}" in
  pairs) ;;
  bytes)
    wave+=(--wave-b square)
    wire=(--format u8 --channels 2 --frame AA55 --checksum sum8) ;;
  words)
    # Amplitude and offset follow the word's bits.
    wave=(--wave sine --period 250 --wave-b square)
    wire=(--format u16le --bits 12 --channels 2) ;;
  text)
    wave=(--wave sine --period 250 --wave-b square --bits 10 --labels a,b)
    wire=(--format text --channels 2) ;;
  eight)
    wire=(--format u8 --channels 8) ;;
  *) echo "FORMAT is pairs, bytes, words, text or eight" >&2; exit 2 ;;
esac
coproc GENERATOR { exec "$build/tools/pellumbra-siggen" "${wave[@]}" "${wire[@]}"; }
generator=$GENERATOR_PID
trap 'kill "$generator" 2>/dev/null; wait "$generator" 2>/dev/null || true' EXIT
read -r device <&"${GENERATOR[0]}"
echo "Signal generator on $device"
"$build/app/pellumbra" --port "$device" --start "${wire[@]}"
