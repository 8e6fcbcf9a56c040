# Sourced by the window tests: start_xvfb WORK [WIDTHxHEIGHT] starts a
# virtual X server (default 1280 x 1024) on a free display, sets `xvfb_pid`
# and exports DISPLAY; the
# caller's `fail` reports a server that does not start. skip_without and
# start_work are the tests' common beginning; await_true and start_openbox
# wait for a state instead of sleeping a fixed time, so that a loaded machine
# (a CI build beside others) only makes them slower.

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
# (`prog_pid`), a window manager (`wm_pid`) and the X server (`xvfb_pid`), if
# still running, are ended.
start_work() {
  work=$(mktemp -d)
  xvfb_pid=""
  prog_pid=""
  wm_pid=""
  trap stop_work EXIT
}
stop_work() {
  if [ -n "$prog_pid" ]; then kill "$prog_pid" 2>/dev/null || true; fi
  if [ -n "${wm_pid:-}" ]; then kill "$wm_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  rm -rf "$work"
}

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

# await_true SECONDS COMMAND...: runs COMMAND until it succeeds, for up to
# SECONDS of real time (at least once); status 1 when it never did.
await_true() {
  local end=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -ge "$end" ] && return 1
    sleep 0.1
  done
}

# start_openbox WORK: starts openbox (sets `wm_pid`) and returns once it
# manages the screen, so that a window mapped after it is framed at once.
start_openbox() {
  openbox --sm-disable >"$1/openbox.log" 2>&1 &
  wm_pid=$!
  await_true 30 window_manager_running || fail "openbox did not take the screen: $(cat "$1/openbox.log")"
}
# openbox names its check window on the root once it holds the screen.
window_manager_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# grab_for PREFIX SECONDS: grabs window `wid` as often as it can for SECONDS,
# into PREFIX.1.png, PREFIX.2.png... A picture shown for a few seconds only
# (the title) is grabbed so while it lasts, and the grabs are checked after.
grab_for() {
  local prefix=$1 n=0 end=$((SECONDS + $2))
  while [ "$SECONDS" -lt "$end" ]; do
    n=$((n + 1))
    import -window "$wid" "$prefix.$n.png" 2>/dev/null || rm -f "$prefix.$n.png"
    sleep 0.05
  done
}

# distinct_grabs PREFIX [WxH]: the grabs PREFIX.N.png (of that size), in
# order, each picture once.
distinct_grabs() {
  local prefix=$1 size=${2:-} n grab seen="" grab_size pixels
  for n in $(find "$(dirname "$prefix")" -name "$(basename "$prefix").*.png" -printf '%f\n' |
             sed 's/.*\.\([0-9]*\)\.png$/\1/' | sort -n); do
    grab=$prefix.$n.png
    read -r grab_size pixels < <(identify -format '%wx%h %#\n' "$grab")
    [ -z "$size" ] || [ "$grab_size" = "$size" ] || continue
    [[ $seen == *"$pixels"* ]] && continue
    seen+=" $pixels"
    echo "$grab"
  done
}
