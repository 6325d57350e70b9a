#!/usr/bin/env bash
# clang-tidy over the files only the Windows build compiles (*_win32.cpp and
# the tests under wine), read from the cross build's compile commands, with
# clang told the target and the cross compiler's library and system headers.
# Usage: lint-windows.sh BUILD_FOLDER JOBS
set -euo pipefail
build=$1 jobs=$2
cd "$(dirname "$0")/.."
compiler=x86_64-w64-mingw32-g++-posix
args=(-extra-arg=--target=x86_64-w64-mingw32)
# The C++ library's folders and the Windows headers; the compiler's intrinsics
# are gcc's own, and clang brings its own.
while read -r folder; do
  case "$folder" in
  */c++* | */x86_64-w64-mingw32/include) args+=("-extra-arg=-isystem$folder") ;;
  esac
done < <(echo | "$compiler" -E -x c++ - -v 2>&1 | sed -n '/#include <...> search starts here/,/End of search list/p' | sed -n 's/^ //p')
files=$(git ls-files '*_win32.cpp' 'tests/windows/*.cpp')
log="$build/clang-tidy-windows.log"
# shellcheck disable=SC2086
run-clang-tidy -quiet -p "$build" -j "$jobs" "${args[@]}" $files > "$log" 2>&1 || { cat "$log"; exit 1; }
echo "clang-tidy over the Windows files: clean"
