#!/usr/bin/env bash
# Brings translations/pellumbra_en.ts up to the sources: new texts come in
# unfinished, texts gone are dropped, translations made are kept. Translate
# the unfinished ones (Qt Linguist, or any editor) before committing; the
# tests fail while one is left. A path as the argument updates that file
# instead (the tests update a copy to see what the sources hold).
set -euo pipefail
ts=$(realpath "${1:-$(dirname "$0")/../translations/pellumbra_en.ts}")
cd "$(dirname "$0")/.."
lupdate=/usr/lib/qt6/bin/lupdate
[ -x "$lupdate" ] || lupdate=lupdate
"$lupdate" -I . -locations none -no-obsolete -source-language de -target-language en \
  base scope acquisition recording display remote features app -ts "$ts"
