#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
LUMIERE_WITH_X=1 scripts/setup.sh
cd build
ctest --output-on-failure -j "$(nproc)"
