#!/usr/bin/env bash
# After a change of the texts in the sources: extracts po/lumiere.pot again
# and merges it into every catalogue (new texts untranslated, changed ones
# fuzzy, texts gone marked obsolete), as translators of free software expect.
set -euo pipefail
cd "$(dirname "$0")/.."
python3 tools/catalogues.py extract po/lumiere.pot
for po in po/*.po; do
  msgmerge --quiet --update --backup=none --no-wrap "$po" po/lumiere.pot
done
