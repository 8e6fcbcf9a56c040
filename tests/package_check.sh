#!/usr/bin/env bash
# Builds the Debian package and checks it as a distribution would: lintian
# reports no error and takes no French word for a misspelling, the data is
# compressed with xz, the examples are under the documentation folder, the
# desktop entry and the AppStream metadata validate,
# and the package's files, unpacked into a fresh root, work from there: the
# program, started from another folder, finds its pictures and shows the main
# menu; its manual pages open. Usage: tests/package_check.sh
set -euo pipefail
cd "$(dirname "$0")/.."

LUMIERE_EXTRA_PACKAGES="lintian desktop-file-utils appstream man-db" LUMIERE_SETUP_ONLY=1 scripts/setup.sh
deb=$(./package.sh | tail -n 1)
fail() { echo "package_check: $*" >&2; exit 1; }

lintian_out=$(lintian --fail-on error "$deb" 2>&1 | grep -v "^running with root privileges" || true)
lintian --fail-on error "$deb" >/dev/null 2>&1 || fail "lintian reports errors: $lintian_out"
spelling=$(lintian --display-info "$deb" 2>&1 | grep "spelling-error" || true)
[ -z "$spelling" ] || fail "lintian takes words for misspellings (packaging/lintian-overrides): $spelling"
ar t "$deb" | grep -qx "data.tar.xz" || fail "the data is not compressed with xz: $(ar t "$deb" | tr '\n' ' ')"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root"/usr/share/applications/*.desktop | grep -v "hint:" && fail "the desktop entry does not validate"
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml >/dev/null || fail "the AppStream metadata does not validate"
for size in 16x16 22x22 24x24 32x32 48x48 64x64 128x128 256x256; do
  [ -s "$root/usr/share/icons/hicolor/$size/apps/lumiere.png" ] || fail "no $size icon"
done
[ -s "$root/usr/share/icons/hicolor/scalable/apps/lumiere.svg" ] || fail "no scalable icon"
for example in examples/*.txt; do
  cmp -s "$example" "$root/usr/share/doc/lumiere/$example" || fail "$example is not in /usr/share/doc/lumiere/examples"
done

# The unpacked program, run from an unrelated folder, shows the main menu.
mkdir "$root/elsewhere"
printf 'wait 4000\nstate %s\n' "$root/state.json" > "$root/script.txt"
(cd "$root/elsewhere" && "$root/usr/bin/lumiere" --headless --script "$root/script.txt" 2> "$root/stderr.txt") \
  || fail "the unpacked program failed: $(cat "$root/stderr.txt")"
[ ! -s "$root/stderr.txt" ] || fail "the unpacked program reported: $(cat "$root/stderr.txt")"
grep -q '"screen": *"MainMenu"' "$root/state.json" || fail "the unpacked program is not in the main menu: $(head -c 300 "$root/state.json")"

# Both sets of pictures are installed, and the English edition shows its own.
for f in titrlumi lum0 lum1 lum2 lum3 arenciel young11 young21 onde oeil; do
  [ -s "$root/usr/share/lumiere/pictures/$f.gif" ] || fail "no picture $f.gif"
  [ -s "$root/usr/share/lumiere/pictures/en/$f.gif" ] || fail "no English picture en/$f.gif"
done
# The corrected French edition's spectrum, with its own label.
[ -s "$root/usr/share/lumiere/pictures/fr_corrige/onde.gif" ] || fail "no corrected picture fr_corrige/onde.gif"
! cmp -s "$root/usr/share/lumiere/pictures/fr_corrige/onde.gif" "$root/usr/share/lumiere/pictures/onde.gif" ||
  fail "fr_corrige/onde.gif is the original picture"
(cd "$root/elsewhere" && "$root/usr/bin/lumiere" --headless --langue en --script "$root/script.txt" 2> "$root/stderr.txt") \
  || fail "the unpacked program failed in English: $(cat "$root/stderr.txt")"
[ ! -s "$root/stderr.txt" ] || fail "the unpacked program reported in English: $(cat "$root/stderr.txt")"
grep -q '"textEdition": *"english"' "$root/state.json" || fail "the unpacked program is not in English"

man -l "$root/usr/share/man/man1/lumiere.1.gz" 2>/dev/null | grep -q "^LUMIERE(1)" || fail "man lumiere does not show the page"
man -l "$root/usr/share/man/fr/man1/lumiere.1.gz" 2>/dev/null | grep -q "NOM" || fail "the French manual page does not open"
echo "package_check: $deb passes lintian, desktop-file-validate and appstreamcli; unpacked, it runs and its manual opens"
