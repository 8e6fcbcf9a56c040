#!/usr/bin/env bash
# The project's set-up, shared by every script: installs the Debian packages
# that are missing (as root, through sudo, or by telling the user the line to
# run as root), then configures and builds.
#
# Run as a program: scripts/setup.sh, with these variables:
#   LUMIERE_WITH_X=1          also the tools of the window tests (Xvfb,
#                             xdotool, ImageMagick, openbox, python3, gdb)
#   LUMIERE_WITH_FUZZ=1       also clang and its runtime, for the fuzzer
#   LUMIERE_EXTRA_PACKAGES    more Debian packages, separated by blanks
#   LUMIERE_SETUP_ONLY=1      install only: no configuring, no building
#   LUMIERE_BUILD_DIR         the build folder (default build)
#   LUMIERE_BUILD_TYPE        CMake build type (default RelWithDebInfo)
#   LUMIERE_CMAKE_ARGS        more arguments for CMake's configure step
#   LUMIERE_TARGETS           the targets to build, separated by blanks
#                             (default: all of them)
#   LUMIERE_NATIVE=0          no build of the program itself (build/)
#   LUMIERE_WEB=1             also emscripten, and the web page built into
#                             build-web/ (LUMIERE_WEB_CMAKE_ARGS: more arguments)
#   LUMIERE_WEB_TESTS=1       the web page, and Debian's chromium and the page
#                             tests' driver (playwright-core, from npm into
#                             web/node_modules; no browser is downloaded),
#                             with what LUMIERE_SCORM=1 brings
#   LUMIERE_SCORM=1           the web page and what its learning-platform
#                             packages need: zip, unzip, xmllint, and web/node_modules
#                             (the schema files, the platform run-time of the tests)
# Sourced (`. scripts/setup.sh`), it only defines three functions for scripts
# with their own packages and build:
#   lumiere_install NAME PACKAGE...   installs the packages that are missing;
#                                     NAME starts its messages
#   lumiere_check_build_dir NAME DIR  stops when DIR exists but is not wholly
#                                     the user's to write, saying how to fix it
#   lumiere_give_back DIR             after a root run in another user's
#                                     checkout, gives DIR to that user
# Without root and without sudo rights both stop with status 1 after printing
# the apt-get line to run as root. apt's output is shown only when it fails.

lumiere_install() {
  local name=$1 p
  shift
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0

  local line="apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y ${missing[*]}"
  local as_root=()
  if [ "$(id -u)" -ne 0 ]; then
    local refused=""
    if ! command -v sudo >/dev/null; then
      refused="sudo is not installed"
    elif ! sudo -n true 2>/dev/null; then
      # A password is needed, or the user has no sudo rights at all: only
      # sudo's own prompt can tell, and only on a terminal.
      if [ ! -t 0 ]; then
        refused="sudo needs a password and there is no terminal to ask for it"
      else
        echo "$name: installing ${missing[*]} needs root: sudo asks for your password" >&2
        sudo -v || refused="sudo refused"
      fi
    fi
    if [ -n "$refused" ]; then
      echo "$name: these Debian packages are missing: ${missing[*]}" >&2
      echo "$name: $refused; as root, run:" >&2
      echo "  $line" >&2
      echo "$name: then run this again." >&2
      exit 1
    fi
    as_root=(sudo)
  fi

  echo "$name: installing ${missing[*]}" >&2
  local log
  log=$(mktemp)
  if ! { "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q &&
         "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"; } >"$log" 2>&1; then
    cat "$log" >&2
    rm -f "$log"
    echo "$name: apt-get failed (its output is above); as root, run:" >&2
    echo "  $line" >&2
    exit 1
  fi
  rm -f "$log"
}

lumiere_check_build_dir() {
  local name=$1 dir=$2
  [ -e "$dir" ] || return 0
  local blocked
  blocked=$(find "$dir" ! -writable -print -quit 2>/dev/null || echo "$dir")
  [ -z "$blocked" ] && [ -w "$dir" ] && return 0
  local owner
  owner=$(stat -c %U "${blocked:-$dir}" 2>/dev/null || echo "another user")
  echo "$name: $PWD/$dir is not yours to write ($blocked belongs to $owner: an earlier run as $owner?)." >&2
  echo "$name: as root (sudo, or su -c '...'), give it back: chown -R $(id -un): $PWD/$dir   (or remove it: rm -rf $PWD/$dir)" >&2
  exit 1
}

lumiere_give_back() {
  local dir=$1
  [ "$(id -u)" -eq 0 ] && [ -e "$dir" ] || return 0
  [ "$(stat -c %u .)" -eq 0 ] && return 0
  chown -R --reference=. "$dir"
}

# Sourced: the functions only.
if [ "${BASH_SOURCE[0]}" != "$0" ]; then return 0; fi

set -euo pipefail
cd "$(dirname "$0")/.."

packages=(build-essential cmake pkg-config libsdl2-dev libgif-dev libpng-dev
          libgtest-dev libbenchmark-dev gettext python3)
if [ "${LUMIERE_WITH_X:-0}" = 1 ]; then
  packages+=(xvfb xdotool imagemagick x11-utils openbox python3 gdb)
fi
if [ "${LUMIERE_WITH_FUZZ:-0}" = 1 ]; then
  packages+=(clang libclang-rt-14-dev)
fi
[ "${LUMIERE_WEB_TESTS:-0}" = 1 ] && LUMIERE_SCORM=1
[ "${LUMIERE_SCORM:-0}" = 1 ] && LUMIERE_WEB=1
if [ "${LUMIERE_WEB:-0}" = 1 ]; then
  packages+=(emscripten dpkg-dev)
  # Node.js comes with emscripten unless the machine has its own.
  command -v node >/dev/null || packages+=(nodejs)
fi
if [ "${LUMIERE_WEB_TESTS:-0}" = 1 ]; then
  packages+=(chromium)
fi
if [ "${LUMIERE_SCORM:-0}" = 1 ]; then
  packages+=(zip unzip libxml2-utils)
  command -v npm >/dev/null || packages+=(npm)
fi
# shellcheck disable=SC2206
packages+=(${LUMIERE_EXTRA_PACKAGES:-})
lumiere_install setup "${packages[@]}"
[ "${LUMIERE_SETUP_ONLY:-0}" = 1 ] && exit 0

status=0
if [ "${LUMIERE_NATIVE:-1}" = 1 ]; then
  build_dir=${LUMIERE_BUILD_DIR:-build}
  lumiere_check_build_dir setup "$build_dir"
  targets=()
  for t in ${LUMIERE_TARGETS:-}; do targets+=(--target "$t"); done
  # shellcheck disable=SC2086
  { cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE="${LUMIERE_BUILD_TYPE:-RelWithDebInfo}" ${LUMIERE_CMAKE_ARGS:-} >/dev/null &&
    cmake --build "$build_dir" -j "$(nproc)" "${targets[@]}"; } || status=$?
  lumiere_give_back "$build_dir"
  [ "$status" -eq 0 ] || exit "$status"
fi

if [ "${LUMIERE_WEB:-0}" = 1 ]; then
  lumiere_check_build_dir setup build-web
  # emcc's JavaScript tools find Debian's node modules (acorn) there.
  export NODE_PATH=/usr/share/nodejs
  # The page the tests drive checks every move of its stack.
  stack_check=1
  [ "${LUMIERE_WEB_TESTS:-0}" = 1 ] && stack_check=2
  # giflib's sources for the page, fetched here so that the configure
  # downloads nothing.
  # shellcheck disable=SC2086
  { web/fetch_giflib.sh build-web/giflib &&
    emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DLUMIERE_WINDOW=OFF -DLUMIERE_TESTS=OFF \
      -DLUMIERE_BENCH=OFF -DLUMIERE_WEB_STACK_CHECK="$stack_check" ${LUMIERE_WEB_CMAKE_ARGS:-} >/dev/null &&
    cmake --build build-web -j "$(nproc)"; } || status=$?
  lumiere_give_back build-web
  [ "$status" -eq 0 ] || exit "$status"
fi
# The npm packages web/package.json names (the page tests' driver, the
# packages' schema files, a platform's run-time), installed again when one of
# them is missing or at another version (they work with Debian 12's Node.js
# 18 as with later ones).
npm_packages_differ() {
  node -e '
    const { existsSync, readFileSync } = require("fs");
    const wanted = JSON.parse(readFileSync("web/package.json", "utf8")).devDependencies;
    for (const [name, version] of Object.entries(wanted)) {
      const file = `web/node_modules/${name}/package.json`;
      if (!existsSync(file) || JSON.parse(readFileSync(file, "utf8")).version !== version) process.exit(0);
    }
    process.exit(1);'
}
if [ "${LUMIERE_SCORM:-0}" = 1 ] && npm_packages_differ; then
  (cd web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --ignore-scripts >/dev/null) || status=$?
  lumiere_give_back web/node_modules
fi
exit "$status"
