#!/usr/bin/env bash
# Regenerates the ten pictures in pictures/: installs what the picture maker
# needs when it is missing (cairo, FreeType, giflib, the DejaVu fonts), builds
# tools/picture_maker in build-pictures/ (or $PICTURE_MAKER_BUILD_DIR) and
# writes the GIF files. The same sources always give the same files.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(build-essential cmake pkg-config libcairo2-dev libfreetype-dev libgif-dev
          fonts-dejavu-core fonts-dejavu-extra)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "make_pictures: installing ${missing[*]}" >&2
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi

build_dir=${PICTURE_MAKER_BUILD_DIR:-build-pictures}
cmake -S tools/picture_maker -B "$build_dir" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build_dir" -j "$(nproc)" >/dev/null
mkdir -p pictures
"$build_dir/picture_maker" pictures
"$build_dir/icon_maker" packaging/icons
echo "make_pictures: wrote $(ls pictures/*.gif | wc -l) pictures into pictures/"
