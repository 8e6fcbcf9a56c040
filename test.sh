#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the unit and
# end-to-end tests, the window smoke test under a virtual X server, the whole
# suite again under AddressSanitizer and UndefinedBehaviorSanitizer (GCC), and
# once more under clang's UndefinedBehaviorSanitizer with the checks of real
# to integer conversions and of division by zero, and each benchmark once
# briefly so that they keep working; the web page is built and its tests run
# in Debian's chromium (LUMIERE_QUICK=1 skips them, as the sanitizer builds).
set -euo pipefail
cd "$(dirname "$0")"
jobs=$(nproc)

# shellcheck source=scripts/setup.sh
. scripts/setup.sh
# A build folder the user cannot write (left by a run as root) stops the run
# at once, with the fix; a run as root in another user's checkout gives the
# folders it made back to that user at the end, passed or not.
for dir in build build-* dist; do lumiere_check_build_dir test.sh "$dir"; done
trap 'for dir in build build-* dist; do lumiere_give_back "$dir"; done' EXIT

LUMIERE_WITH_X=1 LUMIERE_WITH_FUZZ=1 LUMIERE_CMAKE_ARGS="-DLUMIERE_WERROR=ON" scripts/setup.sh
(cd build && ctest --output-on-failure -j "$jobs")

# What the README tells a new user to run, on a fresh clone of the commit in a
# temporary folder: ./run.sh's window shows the title picture under its UTF-8
# name, and the two-command clip starts on it (about 20 s on 15 cores).
tests/fresh_clone.sh

# Each benchmark once, briefly; its output (and the library's notes on stderr)
# only when it fails.
bench_log=$(mktemp)
if ! build/lumiere_bench --benchmark_min_time=0.001 >"$bench_log" 2>&1; then
  cat "$bench_log" >&2
  echo "test.sh: the benchmarks failed" >&2
  exit 1
fi
rm -f "$bench_log"

# The Debian package: lintian, the desktop entry, AppStream, unpacked and run;
# built from two clones of the last commit, the same bytes.
tests/package_check.sh
tests/package_reproducible.sh

if [ "${LUMIERE_QUICK:-0}" != 1 ]; then
  # The web page: built with warnings as errors, then driven in chromium and
  # compared with the native program's headless shots (about three minutes),
  # and its SCORM packages made and run in a test platform (about four more).
  LUMIERE_WEB_TESTS=1 LUMIERE_NATIVE=0 LUMIERE_WEB_CMAKE_ARGS="-DLUMIERE_WERROR=ON" scripts/setup.sh
  node --test --test-concurrency=1 tests/web/

  LUMIERE_BUILD_DIR=build-asan LUMIERE_CMAKE_ARGS="-DLUMIERE_SANITIZE=ON -DLUMIERE_BENCH=OFF -DLUMIERE_WERROR=ON" scripts/setup.sh
  (cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
     ctest --output-on-failure -j "$jobs" -E window_smoke)
  # clang's checks that GCC lacks: a real converted to an integer it does not
  # fit (float-cast-overflow), a real divided by zero. The first report ends the run.
  LUMIERE_BUILD_DIR=build-ubsan-clang \
    LUMIERE_CMAKE_ARGS="-DCMAKE_CXX_COMPILER=clang++ -DLUMIERE_SANITIZE_FLOAT=ON -DLUMIERE_BENCH=OFF -DLUMIERE_WERROR=ON" \
    scripts/setup.sh
  (cd build-ubsan-clang && UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
     ctest --output-on-failure -j "$jobs" -E window_smoke)
  # The picture-loading fuzzer: replay the corpus, then one minute of fuzzing.
  tools/fuzz_pictures.sh "${LUMIERE_FUZZ_SECONDS:-60}"
fi
echo "test.sh: all tests passed"
