#!/usr/bin/env bash
# Brings translations/pellumbra_en.ts up to the sources: new texts come in
# unfinished, texts gone are dropped, translations made are kept. Translate
# the unfinished ones (Qt Linguist, or any editor) before committing; the
# tests fail while one is left.
set -euo pipefail
cd "$(dirname "$0")/.."
lupdate=/usr/lib/qt6/bin/lupdate
[ -x "$lupdate" ] || lupdate=lupdate
"$lupdate" -I . -locations none -no-obsolete -source-language de -target-language en \
  base scope acquisition recording display features app -ts translations/pellumbra_en.ts
