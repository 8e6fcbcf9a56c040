#!/usr/bin/env bash
# Installs what is missing, builds the program (the tests and benchmarks wait
# for ./test.sh) and starts lumiere in a window; the arguments go to the
# program (./run.sh --scale 1).
set -euo pipefail
cd "$(dirname "$0")"
LUMIERE_TARGETS=lumiere scripts/setup.sh
exec "${LUMIERE_BUILD_DIR:-build}/lumiere" "$@"
