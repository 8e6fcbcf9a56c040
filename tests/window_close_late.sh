#!/usr/bin/env bash
# Closing the window ends the program with status 0 and no X error even when
# the X server serves the program's connections in the worst order for it,
# as a loaded server may: an event the program sends to its window on a
# second connection (SDL's wake-up message, which its own event wait sends
# for each event it takes) reaching the server after the window's
# destruction is an X error that ends the process. The program runs under
# gdb, which holds back every flush of the connection the first event is
# sent on, so that what it sends reaches the server at the exit only. The
# pointer is moved over the window before the close request, as a learner's
# hand does.
# Usage: window_close_late.sh PATH/TO/lumiere
# Exit status 77 (CTest: skipped) when Xvfb, xdotool, gdb or python3 is
# missing, or on another processor than x86-64 (gdb reads libX11's
# arguments from its registers).
set -euo pipefail

bin=$(readlink -f "${1:?usage: window_close_late.sh PATH/TO/lumiere}")
here=$(dirname "$(readlink -f "$0")")
# shellcheck source=xvfb_start.sh
. "$here/xvfb_start.sh"
skip_without window_close_late Xvfb xdotool gdb python3
if [ "$(uname -m)" != x86_64 ]; then
  echo "window_close_late: gdb reads the arguments of x86-64 only: skipped"
  exit 77
fi
start_work
fail() {
  echo "window_close_late: FAIL: $*" >&2
  [ -s "$work/gdb.out" ] && sed 's/^/  gdb: /' "$work/gdb.out" >&2
  exit 1
}
start_xvfb "$work"

# Where the first event sent is the withdraw request at the close (to the
# root, on the window's own connection), the flushes held back change
# nothing: the program's wait for the window's unmapping flushes it.
cat >"$work/gdb.txt" <<'EOF'
set pagination off
set breakpoint pending on
set $held = 0
break XSendEvent
commands
  silent
  if $held == 0
    set $held = $rdi
  end
  continue
end
break XFlush if $rdi == $held
commands
  silent
  return
  continue
end
run
EOF
# LeakSanitizer cannot run under ptrace: an AddressSanitizer build runs here without it.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" gdb -q -batch -x "$work/gdb.txt" --args "$bin" --scale 1 --pictures "$(dirname "$bin")/pictures" \
  >"$work/gdb.out" 2>&1 &
prog_pid=$!
wid=$(timeout 60 xdotool search --sync --class '^lumiere$' | head -n 1) || fail "no window appeared"
for x in $(seq 40 40 400); do xdotool mousemove --window "$wid" "$x" "$x"; done
python3 "$here/x11_close_window.py" "$wid" >/dev/null
ended() { ! kill -0 "$prog_pid" 2>/dev/null; }
await_true 60 ended || fail "the program still runs 60 s after the close request"
wait "$prog_pid" || true
prog_pid=""
if grep -q 'X Error' "$work/gdb.out"; then fail "an X error ended the program at the close"; fi
grep -q 'exited normally' "$work/gdb.out" || fail "the program did not end with status 0"
echo "window_close_late: passed"
