#!/usr/bin/env bash
# Builds the Debian package dist/lumiere_<version>_<arch>.deb: installs what
# is missing (as ./run.sh does), builds the program for /usr with Debian's
# build flags in build-package/, and packs it there with CPack, whose
# dependencies come from the program's libraries (dpkg-shlibdeps); then copies
# it to dist/. Prints the package's path. The same sources give the same
# package, byte for byte: its times are SOURCE_DATE_EPOCH, by default the
# date of packaging/changelog's last entry, as dpkg-buildpackage sets it.
# Usage: ./package.sh [--screenshot-url URL]   (where the AppStream screenshots,
# written to dist/screenshots/, will be published; without it none are listed)
#
# ./package.sh --scorm instead builds the web page and makes the packages for
# learning platforms: dist/lumiere_<version>_scorm12.zip and
# dist/lumiere_<version>_scorm2004.zip (packaging/scorm/make_packages.sh).
set -euo pipefail
cd "$(dirname "$0")"

usage="usage: ./package.sh [--screenshot-url URL] | ./package.sh --scorm"
screenshot_url=""
scorm=0
while [ $# -gt 0 ]; do
  case "$1" in
    --screenshot-url) screenshot_url=${2:?--screenshot-url needs a URL}; shift 2 ;;
    --scorm) scorm=1; shift ;;
    *) echo "package.sh: unknown option $1 ($usage)" >&2; exit 2 ;;
  esac
done

if [ "$scorm" = 1 ]; then
  LUMIERE_SCORM=1 LUMIERE_NATIVE=0 scripts/setup.sh >/dev/null
  version=$(sed -n 's/^project(lumiere VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
  exec packaging/scorm/make_packages.sh build-web/lumiere.html dist "$version"
fi

LUMIERE_EXTRA_PACKAGES="dpkg-dev file" LUMIERE_SETUP_ONLY=1 scripts/setup.sh

build=build-package
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(dpkg-parsechangelog -l packaging/changelog -S Timestamp)}
export SOURCE_DATE_EPOCH
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
export CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
export LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
  -DLUMIERE_TESTS=OFF -DLUMIERE_BENCH=OFF -DLUMIERE_SCREENSHOT_URL="$screenshot_url" >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null
rm -f "$build"/lumiere_*.deb dist/lumiere_*.deb
(cd "$build" && cpack -G DEB >/dev/null 2>&1) || (cd "$build" && cpack -G DEB)
mkdir -p dist
cp "$build"/lumiere_*.deb dist/
deb=$(ls dist/lumiere_*.deb)

# The screenshots of the AppStream metadata, made by the headless runner.
mkdir -p dist/screenshots
shots="$build/screenshots.txt"
cat > "$shots" <<SCRIPT
wait 4000
shot $PWD/dist/screenshots/main-menu.png
key 2
wait 1500
key 4
wait 1500
key Left
key Left
shot $PWD/dist/screenshots/converging-lens.png
SCRIPT
"$build/lumiere" --headless --script "$shots" --pictures pictures
echo "$deb"
