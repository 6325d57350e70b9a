#!/usr/bin/env bash
# Installs the Debian packages Pellumbra needs to build, run and test, when
# missing. With the argument "windows", also what the Windows cross build,
# its tests under wine and its installer need (about 1 GB).
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-serialport-dev qt6-svg-dev qt6-translations-l10n qt6-l10n-tools libgl-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev libfftw3-dev
  xvfb xdotool imagemagick x11-utils xclip util-linux
  dpkg-dev desktop-file-utils lintian man-db ser2net sox tesseract-ocr python3-pyvisa python3-pyvisa-py
  libxcb1-dev clang libclang-rt-14-dev clang-format clang-tidy
  arduino-builder arduino-core-avr
)
if [ "${1:-}" = windows ]; then
  packages+=(g++-mingw-w64-x86-64-posix qt6-base-dev-tools xz-utils googletest wine wine64 socat nsis)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
