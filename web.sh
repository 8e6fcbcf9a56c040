#!/usr/bin/env bash
# Builds the course as one web page, build-web/lumiere.html, and serves its
# folder on 127.0.0.1 (port 8000, or --port N). --build-only only builds.
# Installs what is missing first, as ./run.sh does.
set -euo pipefail
cd "$(dirname "$0")"
port=8000
build_only=0
while [ $# -gt 0 ]; do
  case "$1" in
    --build-only) build_only=1 ;;
    --port) shift; port=${1:?--port needs a number} ;;
    --port=*) port=${1#--port=} ;;
    -h|--help) echo "usage: ./web.sh [--build-only] [--port N]"; exit 0 ;;
    *) echo "web.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done
case "$port" in ''|*[!0-9]*) echo "web.sh: --port needs a number" >&2; exit 2 ;; esac

LUMIERE_WEB=1 LUMIERE_NATIVE=0 scripts/setup.sh
[ "$build_only" = 1 ] && { echo "web.sh: built build-web/lumiere.html"; exit 0; }
echo "web.sh: open http://127.0.0.1:$port/lumiere.html (or the file build-web/lumiere.html itself); Ctrl+C stops"
exec node web/serve.mjs build-web "$port"
