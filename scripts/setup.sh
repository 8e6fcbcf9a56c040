#!/usr/bin/env bash
# Installs the Debian packages that building and testing need (only the missing
# ones), then configures and builds into build/ (or $LUMIERE_BUILD_DIR).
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

build_dir=${LUMIERE_BUILD_DIR:-build}
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=${LUMIERE_BUILD_TYPE:-RelWithDebInfo} ${LUMIERE_CMAKE_ARGS:-} >/dev/null
cmake --build "$build_dir" -j "$(nproc)"
