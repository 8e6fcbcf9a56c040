#!/usr/bin/env bash
# Builds the picture-loading fuzzer with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer), replays the corpus, then fuzzes for SECONDS
# (default 60). The corpus starts from the program's own pictures and grows
# in build-fuzz/corpus/. Usage: tools/fuzz_pictures.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
out=build-fuzz
mkdir -p "$out/corpus"
sources=(fuzz/picture_fuzzer.cpp src/platform/headless_backend.cpp
         src/services/display.cpp src/services/text.cpp src/services/input.cpp src/services/circle.cpp
         src/services/picture.cpp src/services/gif_decoder.cpp src/services/font_cp437.cpp)
if [ ! -x "$out/picture_fuzzer" ] || [ -n "$(find "${sources[@]}" src -newer "$out/picture_fuzzer" -name '*.[ch]*' 2>/dev/null | head -n 1)" ]; then
  clang++ -std=c++20 -O1 -g -ffp-contract=off -Isrc \
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    "${sources[@]}" -lgif -o "$out/picture_fuzzer"
fi
cp -n pictures/*.gif fuzz/seeds/* "$out/corpus/" 2>/dev/null || true
# Replay everything known first (seeds and crashes fixed before), then explore.
"$out/picture_fuzzer" -runs=0 "$out/corpus" fuzz/seeds
"$out/picture_fuzzer" -max_total_time="$seconds" -rss_limit_mb=512 -malloc_limit_mb=256 \
  -max_len=200000 -print_final_stats=1 "$out/corpus" 2>&1 | tail -n 12
