#!/usr/bin/env bash
# The desktop entry's StartupWMClass is the class of the window the program
# opens, so that a desktop groups the window under the entry's icon.
# Usage: window_class.sh PATH/TO/lumiere DESKTOP_ENTRY
# Exit status 77 (CTest: skipped) when Xvfb, xdotool or xprop is missing.
set -euo pipefail
bin=$(readlink -f "${1:?usage: window_class.sh PATH/TO/lumiere DESKTOP_ENTRY}")
entry=${2:?usage: window_class.sh PATH/TO/lumiere DESKTOP_ENTRY}
here=$(dirname "$(readlink -f "$0")")
for tool in Xvfb xdotool xprop; do
  command -v "$tool" >/dev/null || { echo "window_class: $tool is not installed: skipped"; exit 77; }
done
fail() { echo "window_class: FAIL: $*" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=""
prog_pid=""
cleanup() {
  if [ -n "$prog_pid" ]; then kill "$prog_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# shellcheck source=xvfb_start.sh
. "$here/xvfb_start.sh"
start_xvfb "$work"

expected=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ -n "$expected" ] || fail "$entry has no StartupWMClass"
(cd "$(dirname "$bin")" && exec "$bin") >"$work/program.out" 2>&1 &
prog_pid=$!
wid=$(timeout 10 xdotool search --sync --pid "$prog_pid" --name '^Lumi' | head -n 1) || fail "no window appeared"
# WM_CLASS(STRING) = "instance", "class"
class=$(xprop -id "$wid" WM_CLASS | sed -n 's/.*= "[^"]*", "\([^"]*\)"$/\1/p')
[ "$class" = "$expected" ] || fail "the window's class is '$class', the desktop entry's StartupWMClass '$expected'"
echo "window_class: the window's class is $class, as the desktop entry says"
