# Sourced by the window tests: start_xvfb WORK starts a virtual X server
# (1280 x 1024) on a free display, sets `xvfb_pid` and exports DISPLAY; the
# caller's `fail` reports a server that does not start. skip_without and
# start_work are the tests' common beginning.

# skip_without NAME TOOL...: exits 77 (CTest: skipped), naming the first TOOL
# that is not installed.
skip_without() {
  local name=$1 tool
  shift
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "$name: $tool is not installed: skipped"
      exit 77
    fi
  done
}

# start_work: a temporary folder `work`, removed at the exit, when the program
# (`prog_pid`) and the X server (`xvfb_pid`), if still running, are ended.
start_work() {
  work=$(mktemp -d)
  xvfb_pid=""
  prog_pid=""
  trap stop_work EXIT
}
stop_work() {
  if [ -n "$prog_pid" ]; then kill "$prog_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  rm -rf "$work"
}

start_xvfb() {
  local work=$1
  exec 9>"$work/display"
  Xvfb -displayfd 9 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  exec 9>&-
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
  [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
}
