#!/usr/bin/env bash
# Regenerates the ten pictures in pictures/, their English set in
# pictures/en/ and the corrected French edition's own in pictures/fr_corrige/:
# installs what the picture maker
# needs when it is missing (cairo, FreeType, giflib, the DejaVu fonts), builds
# tools/picture_maker in build-pictures/ (or $PICTURE_MAKER_BUILD_DIR) and
# writes the GIF files. The same sources always give the same files.
set -euo pipefail
cd "$(dirname "$0")/.."

# shellcheck source=../scripts/setup.sh
. scripts/setup.sh
lumiere_install make_pictures build-essential cmake pkg-config python3 libcairo2-dev libfreetype-dev libgif-dev \
  fonts-dejavu-core fonts-dejavu-extra

build_dir=${PICTURE_MAKER_BUILD_DIR:-build-pictures}
lumiere_check_build_dir make_pictures "$build_dir"
cmake -S tools/picture_maker -B "$build_dir" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build_dir" -j "$(nproc)" >/dev/null
lumiere_give_back "$build_dir"
mkdir -p pictures
"$build_dir/picture_maker" pictures
"$build_dir/icon_maker" packaging/icons
echo "make_pictures: wrote $(ls pictures/*.gif | wc -l) pictures into pictures/, $(ls pictures/en/*.gif | wc -l) into pictures/en/" \
  "and $(ls pictures/fr_corrige/*.gif | wc -l) into pictures/fr_corrige/"
