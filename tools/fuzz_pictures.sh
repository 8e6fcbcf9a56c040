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
# The fuzzer is a target of the project's own build, configured with clang.
cmake -S . -B "$out" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DLUMIERE_FUZZ=ON -DLUMIERE_WINDOW=OFF -DLUMIERE_TESTS=OFF -DLUMIERE_BENCH=OFF >/dev/null
cmake --build "$out" -j "$(nproc)" --target lumiere_picture_fuzzer >/dev/null
fuzzer="$out/lumiere_picture_fuzzer"
cp -n pictures/*.gif fuzz/seeds/* "$out/corpus/" 2>/dev/null || true
# Replay everything known first (seeds and crashes fixed before), then explore.
"$fuzzer" -runs=0 "$out/corpus" fuzz/seeds
"$fuzzer" -max_total_time="$seconds" -rss_limit_mb=512 -malloc_limit_mb=256 \
  -max_len=200000 -print_final_stats=1 "$out/corpus" 2>&1 | tail -n 12
