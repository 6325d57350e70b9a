#!/usr/bin/env bash
# Cross-builds Pellumbra for Windows with mingw-w64 and a static Qt 6.
# Usage: build-windows.sh QT BUILD_FOLDER JOBS [CMAKE_ARGUMENTS...]
# QT is the Qt archive (.tar.xz, unpacked into BUILD_FOLDER/qt) or the folder
# of an unpacked one.
set -euo pipefail
qt=$1 build=$2 jobs=$3
shift 3
if [ ! -e "$qt" ]; then
  echo "No Qt for Windows at $qt: set QT_MINGW to its archive or folder." >&2
  exit 1
fi
mkdir -p "$build"
if [ -d "$qt" ]; then
  qtdir=$(realpath "$qt")
else
  # Unpacked again only when the archive is another one or has changed.
  qtdir=$(realpath "$build")/qt
  stamp="$(realpath "$qt") $(stat -c %s-%Y "$qt")"
  if [ "$(cat "$qtdir/.unpacked-from" 2>/dev/null)" != "$stamp" ]; then
    echo "Unpacking $qt"
    rm -rf "$qtdir" && mkdir -p "$qtdir"
    tar -xJf "$qt" -C "$qtdir" --strip-components=1
    echo "$stamp" > "$qtdir/.unpacked-from"
  fi
fi
toolchain="$qtdir/lib/cmake/Qt6/qt.toolchain.cmake"
[ -f "$toolchain" ] || { echo "$qt holds no Qt 6 ($toolchain is missing)." >&2; exit 1; }
# The compile commands, with the include folders written out, for clang-tidy.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DCMAKE_CXX_USE_RESPONSE_FILE_FOR_INCLUDES=OFF "$@"
cmake --build "$build" -j"$jobs"
