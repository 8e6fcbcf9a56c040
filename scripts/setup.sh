#!/usr/bin/env bash
# Installs the Debian packages that building and testing need (only the missing
# ones), then configures and builds into build/ (or $LUMIERE_BUILD_DIR).
# LUMIERE_WEB=1 also builds the web page into build-web/ (emscripten);
# LUMIERE_WEB_TESTS=1 adds Debian's chromium and the page tests' driver
# (playwright-core, from npm into web/node_modules, no browser downloaded);
# LUMIERE_NATIVE=0 skips the program's own build.
# LUMIERE_EXTRA_PACKAGES: more Debian packages to install (space-separated);
# LUMIERE_SETUP_ONLY=1: install only, build nothing.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(build-essential cmake pkg-config libsdl2-dev libgif-dev libpng-dev
          libgtest-dev libbenchmark-dev)
if [ "${LUMIERE_WITH_X:-0}" = 1 ]; then
  packages+=(xvfb xdotool imagemagick x11-utils python3)
fi
if [ "${LUMIERE_WITH_FUZZ:-0}" = 1 ]; then
  packages+=(clang libclang-rt-14-dev)
fi
if [ "${LUMIERE_WEB:-0}" = 1 ] || [ "${LUMIERE_WEB_TESTS:-0}" = 1 ]; then
  packages+=(emscripten dpkg-dev)
  # Node.js comes with emscripten unless the machine has its own.
  command -v node >/dev/null || packages+=(nodejs)
fi
if [ "${LUMIERE_WEB_TESTS:-0}" = 1 ]; then
  packages+=(chromium)
  command -v npm >/dev/null || packages+=(npm)
fi
# shellcheck disable=SC2206
packages+=(${LUMIERE_EXTRA_PACKAGES:-})
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}" >&2
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi

[ "${LUMIERE_SETUP_ONLY:-0}" = 1 ] && exit 0

if [ "${LUMIERE_NATIVE:-1}" = 1 ]; then
  build_dir=${LUMIERE_BUILD_DIR:-build}
  cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=${LUMIERE_BUILD_TYPE:-RelWithDebInfo} ${LUMIERE_CMAKE_ARGS:-} >/dev/null
  cmake --build "$build_dir" -j "$(nproc)"
fi

if [ "${LUMIERE_WEB:-0}" = 1 ] || [ "${LUMIERE_WEB_TESTS:-0}" = 1 ]; then
  # emcc's JavaScript tools find Debian's node modules (acorn) there.
  export NODE_PATH=/usr/share/nodejs
  emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DLUMIERE_WINDOW=OFF -DLUMIERE_TESTS=OFF \
    -DLUMIERE_BENCH=OFF ${LUMIERE_WEB_CMAKE_ARGS:-} >/dev/null
  cmake --build build-web -j "$(nproc)"
fi
if [ "${LUMIERE_WEB_TESTS:-0}" = 1 ] && [ ! -f web/node_modules/playwright-core/package.json ]; then
  (cd web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --ignore-scripts >/dev/null)
fi