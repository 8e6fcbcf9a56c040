#!/usr/bin/env bash
# Installs the Debian package into a clean Debian 12 root file system, as a
# school machine would get it, and checks it there: apt installs it with its
# dependencies, the program started from another folder finds its pictures and
# shows the main menu, `man lumiere` shows the page, the menu entry and the
# icon are where desktops look, and removing the package leaves none of its
# files. Needs root (debootstrap, chroot). Takes a few minutes the first time.
# Usage: tools/check_package_install.sh [ROOTFS]   (default /tmp/lumiere-deb12;
# an existing root is reused). The mirror is the one this machine's apt uses.
set -euo pipefail
cd "$(dirname "$0")/.."
fail() { echo "check_package_install: $*" >&2; exit 1; }
# shellcheck source=debian_root.sh
. tools/debian_root.sh
open_debian_root check_package_install "${1:-/tmp/lumiere-deb12}"
deb=$(./package.sh | tail -n 1)

cp "$deb" "$rootfs/tmp/lumiere.deb"
in_root apt-get update -qq
in_root apt-get install -y -qq man-db /tmp/lumiere.deb >/dev/null || fail "apt could not install the package"
in_root dpkg -L lumiere | sort > "$rootfs/tmp/lumiere-files.txt"

printf 'wait 4000\nstate /tmp/state.json\n' > "$rootfs/tmp/script.txt"
in_root sh -c 'cd /var && lumiere --headless --script /tmp/script.txt' || fail "the installed program failed"
grep -q '"screen": *"MainMenu"' "$rootfs/tmp/state.json" || fail "the installed program is not in the main menu"
in_root man -P cat lumiere 2>/dev/null | grep -q "LUMIERE(1)" || fail "man lumiere shows no page"
in_root sh -c 'LANG=fr_FR.UTF-8 man -L fr -P cat lumiere' 2>/dev/null | grep -q "NOM" || fail "the French manual page is not found"
for f in /usr/share/applications/fr.lumiere_optique.Lumiere.desktop /usr/share/icons/hicolor/16x16/apps/lumiere.png \
         /usr/share/icons/hicolor/scalable/apps/lumiere.svg /usr/share/metainfo/fr.lumiere_optique.Lumiere.metainfo.xml; do
  [ -s "$rootfs$f" ] || fail "$f is not installed"
done

in_root apt-get remove --purge -y -qq lumiere >/dev/null || fail "apt could not remove the package"
left=""
while read -r f; do
  [ -f "$rootfs$f" ] && left+=" $f"
done < "$rootfs/tmp/lumiere-files.txt"
[ -z "$left" ] || fail "files left after removal:$left"
[ ! -e "$rootfs/usr/share/lumiere" ] || fail "/usr/share/lumiere is left after removal"
echo "check_package_install: $deb installs into a clean Debian 12, runs, shows its manual, and is removed without a trace"
