# Sourced by the window tests: start_xvfb WORK [WIDTHxHEIGHT] starts a
# virtual X server (default 1280 x 1024) on a free display, sets `xvfb_pid`
# and exports DISPLAY; the caller's `fail` reports a server that does not start.
start_xvfb() {
  local work=$1 size=${2:-1280x1024}
  : >"$work/display"
  exec 9>"$work/display"
  Xvfb -displayfd 9 -screen 0 "${size}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  exec 9>&-
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
  [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
}
