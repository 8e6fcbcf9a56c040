#!/usr/bin/env bash
# The window filling the screen sharply, under a virtual X server of
# 1366 x 768, 1920 x 1080 and 1280 x 1024, with no window manager and under
# openbox. For each it checks that:
#   - the window opens at the largest 4:3 size that fits the desktop (title
#     bar allowed for), at most 3 x 640 x 480;
#   - the title (320 x 200) and the main menu (640 x 480) fill the largest
#     4:3 rectangle of the window, centred, sharply: every frame pixel's
#     centre shows its exact colour, a mix of two colours only on the one
#     screen pixel between two frame pixels, black bars around (see
#     sharp_check.py);
#   - the pointer put on the centre of a frame pixel reads that pixel (the
#     session recorded with --record gives the positions the program saw);
#   - resized to 1000 x 700, and (under openbox) in full screen, the frame
#     fills the new largest 4:3 rectangle as sharply; a pointer that stays
#     still while the window changes size is read on the frame pixel now
#     under it.
# Usage: window_sharp.sh PATH/TO/lumiere
# Every wait is for a state (the window framed, at its size, showing the
# frame), with a generous bound, never a fixed sleep: under load the test
# only takes longer. The title lasts three seconds of its own, too short
# under load for a check between two grabs: it is grabbed as often as
# possible while it lasts and the grabs are checked afterwards.
# Exit status 77 (CTest: skipped) when Xvfb, xdotool, xprop, openbox, ImageMagick or python3 is missing.
# On failure the pictures are kept in ./window_sharp_failed/.
set -euo pipefail

bin=$(readlink -f "${1:?usage: window_sharp.sh PATH/TO/lumiere}")
here=$(dirname "$(readlink -f "$0")")
for tool in Xvfb xdotool xprop openbox import convert identify python3; do
  if ! command -v "$tool" >/dev/null; then
    echo "window_sharp: $tool is not installed: skipped"
    exit 77
  fi
done

# shellcheck source=xvfb_start.sh
. "$here/xvfb_start.sh"
work=$(mktemp -d)
xvfb_pid="" prog_pid="" wm_pid=""
stop_all() {
  if [ -n "$prog_pid" ]; then kill "$prog_pid" 2>/dev/null || true; fi
  if [ -n "$wm_pid" ]; then kill "$wm_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  xvfb_pid="" prog_pid="" wm_pid=""
}
trap 'stop_all; rm -rf "$work"' EXIT
fail() {
  echo "window_sharp: FAIL: $*" >&2
  if [ -s "$work/run/program.err" ]; then sed 's/^/  program stderr: /' "$work/run/program.err" >&2; fi
  rm -rf window_sharp_failed && cp -r "$work" window_sharp_failed
  echo "window_sharp: pictures kept in $PWD/window_sharp_failed" >&2
  exit 1
}

# The frames themselves, from a headless run.
mkdir "$work/headless"
printf 'wait 1000\nshot title.png\nwait 3500\nshot menu.png\n' >"$work/steps.txt"
(cd "$work/headless" && "$bin" --headless --script ../steps.txt) || fail "the headless run failed"
for shot in title menu; do convert "$work/headless/$shot.png" -depth 8 "ppm:$work/$shot.ppm"; done

# The largest 4:3 rectangle in W x H: sets vx vy vw vh.
place() {
  local n=$(($1 / 4 < $2 / 3 ? $1 / 4 : $2 / 3))
  vw=$((4 * n)) vh=$((3 * n)) vx=$((($1 - 4 * n) / 2)) vy=$((($2 - 3 * n) / 2))
}
size_of() { eval "$(xdotool getwindowgeometry --shell "$wid")"; }  # X Y WIDTH HEIGHT
size_is() { size_of && [ "$WIDTH" = "$1" ] && [ "$HEIGHT" = "$2" ]; }
# Sets `frame` to the window manager's frame extents ("left, right, top, bottom"), once it has framed the window.
framed() { frame=$(xprop -id "$wid" _NET_FRAME_EXTENTS | sed -n 's/.* = //p') && [ -n "$frame" ]; }
# The window position of the centre of frame pixel (X, Y) of a MODE_W x MODE_H mode.
centre_of() { echo $((vx + (2 * $1 + 1) * vw / (2 * $3))) $((vy + (2 * $2 + 1) * vh / (2 * $4))); }

# Checks grab NAME.png of the window against FRAME (title or menu) in the
# largest 4:3 rectangle of the grab's own size; MASK: frame pixels left out.
# Sets `result` to what sharp_check.py found, and WIDTH HEIGHT vx vy vw vh.
sharp_grab() {
  local name=$1 frame=$2 mask=${3:-0 0 0 0}
  convert "$work/run/$name.png" -depth 8 "ppm:$work/run/$name.ppm"
  read -r WIDTH HEIGHT < <(identify -format '%w %h\n' "$work/run/$name.ppm")
  place "$WIDTH" "$HEIGHT"
  # shellcheck disable=SC2086
  result=$(python3 "$here/sharp_check.py" "$work/run/$name.ppm" "$work/$frame.ppm" $vx $vy $vw $vh $mask)
}

# Waits up to SECONDS for the window to show FRAME (a screen that stays) sharply; MASK as above.
await_sharp() {
  local name=$1 frame=$2 mask=${4:-0 0 0 0} end=$((SECONDS + $3))
  while :; do
    import -window "$wid" "$work/run/$name.png"
    if sharp_grab "$name" "$frame" "$mask"; then
      echo "window_sharp: $label: $name: $result"
      return 0
    fi
    [ "$SECONDS" -ge "$end" ] && fail "$label: $name (${WIDTH}x${HEIGHT}): $result"
    # A move the program read while the window was still changing size may
    # have left its pointer off the masked pixel: it is moved aside and back.
    if [ "$mask" != "0 0 0 0" ]; then
      local mx my
      read -r mx my _ <<<"$mask"
      # shellcheck disable=SC2046
      xdotool mousemove --window "$wid" $(centre_of $((mx + 1)) "$my" 640 480)
      # shellcheck disable=SC2046
      xdotool mousemove --window "$wid" $(centre_of "$mx" "$my" 640 480)
    fi
    sleep 0.2
  done
}

# Checks that one of the grabs NAME.N.png of the window at W x H shows FRAME
# sharply (each different picture once, the earliest first).
check_grabs() {
  local name=$1 frame=$2 w=$3 h=$4 grab
  result="no grab of the window at ${w}x${h}"
  for grab in $(distinct_grabs "$work/run/$name" "${w}x${h}"); do
    grab=$(basename "$grab")
    if sharp_grab "${grab%.png}" "$frame"; then
      echo "window_sharp: $label: $name: $result"
      return 0
    fi
  done
  fail "$label: $name (${w}x${h}): $result"
}

check_screen() {
  local screen=$1 manager=$2
  label="$screen, $manager"
  mkdir -p "$work/run" && rm -rf "$work/run"/*
  start_xvfb "$work/run" "$screen"
  local sw=${screen%x*} sh=${screen#*x}
  if [ "$manager" = openbox ]; then start_openbox "$work/run"; fi
  "$bin" --record "$work/run/session.txt" >"$work/run/program.out" 2>"$work/run/program.err" &
  prog_pid=$!
  wid=$(timeout 30 xdotool search --sync --class '^lumiere$' | head -n 1) || fail "$label: no window appeared"
  # The title, shown for three seconds from the start, grabbed while it lasts.
  grab_for "$work/run/title" 6 &
  local grab_pid=$!

  # The first size: the largest 4:3 that fits the desktop less the window
  # manager's frame (a title bar's 32 pixels when there is none), at most 1920 x 1440.
  local frame="0, 0, 32, 0" l r t b
  if [ "$manager" = openbox ]; then await_true 30 framed || fail "$label: openbox did not frame the window"; fi
  IFS=', ' read -r l r t b <<<"$frame"
  place $((sw - l - r)) $((sh - t - b))
  local want_w=$((vw > 1920 ? 1920 : vw)) want_h=$((vh > 1440 ? 1440 : vh))
  await_true 30 size_is "$want_w" "$want_h" ||
    fail "$label: the window opened at ${WIDTH}x${HEIGHT}, expected ${want_w}x${want_h}"
  wait "$grab_pid"
  check_grabs title title "$want_w" "$want_h"
  if [ "$manager" = openbox ]; then xdotool windowactivate --sync "$wid" 2>/dev/null || true; fi

  # The pointer on the menu's first choice, where the program also puts it after the menu's picture.
  place "$WIDTH" "$HEIGHT"
  # shellcheck disable=SC2046
  xdotool mousemove --window "$wid" $(centre_of 250 180 640 480)
  await_sharp menu menu 30 "250 180 11 16"

  # Each frame pixel the pointer is put on, at its centre, is the one the
  # program reads: the recording (written line by line) has each move, in turn.
  local points="0 0|1 1|2 3|321 239|639 479|250 181|17 401|600 7|250 180"
  local IFS_was=$IFS point
  read_back() { awk '$1 == "move" {printf "%s %s|", $2, $3}' "$work/run/session.txt"; }
  read_last() { [[ "|$(read_back)" == *"|$1|" ]]; }
  IFS='|'
  for point in $points; do
    IFS=$IFS_was
    # shellcheck disable=SC2086
    xdotool mousemove --window "$wid" $(centre_of $point 640 480)
    await_true 30 read_last "$point" || break
    IFS='|'
  done
  IFS=$IFS_was
  [[ "$(read_back)" == *"$points|"* ]] || fail "$label: the pointer at the centres of $points read as $(read_back)"

  # Resized: the new largest 4:3 rectangle, as sharp.
  if [ "$manager" = none ]; then
    xdotool windowsize "$wid" 1000 700
    await_true 30 size_is 1000 700 || fail "$label: resized to 1000x700, the window is ${WIDTH}x${HEIGHT}"
    # The pointer stayed still: the program reads it on the frame pixel now under it.
    size_of
    place "$WIDTH" "$HEIGHT"
    local window_x=$X window_y=$Y under
    under=$(eval "$(xdotool getmouselocation --shell)" &&
            awk -v x=$((X - window_x)) -v y=$((Y - window_y)) -v vx="$vx" -v vy="$vy" -v vw="$vw" -v vh="$vh" \
              'BEGIN { printf "%d %d", (x + 0.5 - vx) * 640 / vw, (y + 0.5 - vy) * 480 / vh }')
    await_true 30 read_last "$under" ||
      fail "$label: the pointer, still while the window changed size, read as ...$(read_back | tail -c 40), not $under"
    # shellcheck disable=SC2046
    xdotool mousemove --window "$wid" $(centre_of 250 180 640 480)
    await_sharp resized menu 30 "250 180 11 16"
  else
    xdotool key F11
    await_true 30 size_is "$sw" "$sh" || fail "$label: full screen is ${WIDTH}x${HEIGHT}"
    place "$WIDTH" "$HEIGHT"
    # shellcheck disable=SC2046
    xdotool mousemove --window "$wid" $(centre_of 250 180 640 480)  # the pointer where it is masked
    await_sharp fullscreen menu 30 "250 180 11 16"
  fi

  kill "$prog_pid" 2>/dev/null || true
  wait "$prog_pid" 2>/dev/null || true
  prog_pid=""
  echo "window_sharp: $label: the pointer read back at every frame pixel it was put on"
  stop_all
}

for screen in 1366x768 1920x1080 1280x1024; do
  for manager in none openbox; do check_screen "$screen" "$manager"; done
done
echo "window_sharp: passed"
