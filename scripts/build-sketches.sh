#!/usr/bin/env bash
# Builds every sketch of examples/arduino for an Uno with arduino-builder, the
# builder the Arduino IDE runs, from Debian's Arduino core; fails on any
# warning of the sketches' own. The first argument is where the builds go.
set -euo pipefail
out="${1:-build/sketches}"
root="$(cd "$(dirname "$0")/.." && pwd)"
mkdir -p "$out"
for sketch in "$root"/examples/arduino/*/*.ino; do
  name="$(basename "$sketch" .ino)"
  rm -rf "${out:?}/$name" && mkdir -p "$out/$name"
  # Debian's gcc-avr 5.4 defines DECIMAL_DIG for C99 alone, which the core's
  # WString.cpp needs in C++11 too: the value its float.h would give.
  arduino-builder -compile -hardware /usr/share/arduino/hardware -hardware /usr/share/arduino-builder \
    -tools /usr/bin -fqbn arduino:avr:uno -build-path "$out/$name" -warnings all \
    -prefs=compiler.cpp.extra_flags=-DDECIMAL_DIG=__DECIMAL_DIG__ "$sketch" > "$out/$name.log" 2>&1 \
    || { cat "$out/$name.log"; exit 1; }
  if grep -F "$root/examples/" "$out/$name.log" | grep -q 'warning'; then
    cat "$out/$name.log"
    exit 1
  fi
  grep 'Sketch uses' "$out/$name.log" | sed "s/^/$name: /"
done
