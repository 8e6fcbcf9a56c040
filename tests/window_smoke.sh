#!/usr/bin/env bash
# Smoke test of the window build under a virtual X server. It starts the real
# program, drives it with xdotool like a learner (a key, a click, arrows),
# and checks that:
#   - with --entier (whole factors only), the window opens at the default
#     factor for a 1280 x 1024 desktop (2x);
#   - at every step the window shows exactly what the headless run of the
#     same steps shows, scaled by the window's factor (the pointer's box is
#     left out, since headless pictures never show it, and the pointer must
#     be drawn there on the menu);
#   - the main menu at rest costs under 2% of one core;
#   - resized to 900 x 700 the window shows the frame whole at factor 1,
#     centred between black bars, and sized back it shows it at factor 2;
#   - hidden and shown again (as minimising and restoring do), the window
#     shows the frame again;
#   - a key held down while the window loses the focus stops repeating;
#   - an instant click (press and release at once) is taken, and one made
#     during a pause is not;
#   - with no window manager, F11 (full screen, which nobody grants) leaves
#     the frame whole and in place, and a second F11 the window as it was;
#   - under a window manager (openbox), full screen shows the frame at factor
#     2 centred between black bars, and leaving it, minimising and restoring
#     give back the window exactly as it was, showing the frame;
#   - closing the window (the window manager's delete request) ends the
#     program with status 0 within 200 ms.
# The waits are for states with generous bounds; the title, shown three
# seconds only, is grabbed while it lasts and the grabs checked after.
# Usage: window_smoke.sh PATH/TO/lumiere
# Exit status 77 (CTest: skipped) when Xvfb, xdotool, xwininfo, openbox, ImageMagick or python3 is missing.
# On failure the pictures are kept in ./window_smoke_failed/; with
# WINDOW_SMOKE_KEEP=DIR they are always copied to DIR.
set -euo pipefail

bin=$(readlink -f "${1:?usage: window_smoke.sh PATH/TO/lumiere}")
here=$(dirname "$(readlink -f "$0")")
for tool in Xvfb xdotool xwininfo openbox import convert compare python3; do
  if ! command -v "$tool" >/dev/null; then
    echo "window_smoke: $tool is not installed: skipped"
    exit 77
  fi
done

work=$(mktemp -d)
xvfb_pid=""
prog_pid=""
wm_pid=""
cleanup() {
  if [ -n "$prog_pid" ]; then kill "$prog_pid" 2>/dev/null || true; fi
  if [ -n "$wm_pid" ]; then kill "$wm_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  if [ -n "${WINDOW_SMOKE_KEEP:-}" ]; then cp -r "$work" "$WINDOW_SMOKE_KEEP"; fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "window_smoke: FAIL: $*" >&2
  if [ -s "$work/program.err" ]; then sed 's/^/  program stderr: /' "$work/program.err" >&2; fi
  rm -rf window_smoke_failed && cp -r "$work" window_smoke_failed
  echo "window_smoke: pictures kept in $PWD/window_smoke_failed" >&2
  exit 1
}

# --- the headless rendering of the same steps -------------------------------
cat >"$work/steps.txt" <<'EOF'
wait 1000
shot title.png
wait 3500
shot menu.png
key 2
wait 1500
shot chapter2.png
click 300 285
wait 1500
shot lens.png
key Left
key Left
key Left
wait 300
shot lens_moved.png
EOF
mkdir "$work/headless"
(cd "$work/headless" && "$bin" --headless --script ../steps.txt) || fail "the headless run of the steps failed"

# --- a virtual X server on a free display ------------------------------------
# shellcheck source=xvfb_start.sh
. "$here/xvfb_start.sh"
start_xvfb "$work"

# --- the window ---------------------------------------------------------------
"$bin" --entier >"$work/program.out" 2>"$work/program.err" &
prog_pid=$!
wid=$(timeout 30 xdotool search --sync --class '^lumiere$' | head -n 1) || fail "no window appeared"
grab_for "$work/title" 6 &
title_grabs_pid=$!
eval "$(xdotool getwindowgeometry --shell "$wid")"  # X Y WIDTH HEIGHT
win_x=$X win_y=$Y
[ "$WIDTH" = 1280 ] && [ "$HEIGHT" = 960 ] || fail "window is ${WIDTH}x${HEIGHT}, expected 1280x960 (factor 2)"
scale=2

# Grabs the window into $work/NAME.png and counts the pixels that differ from
# the headless picture EXPECTED scaled to the window, outside the pointer's
# box; sets `differing` and `pointer_pixels` (pixels of the box that differ).
grab_and_compare() {
  import -window "$wid" "$work/$1.png"
  compare_grab "$1" "$2"
}
# The same for a grab NAME.png already taken (the pointer has not moved since).
compare_grab() {
  local name=$1 expected=$2
  eval "$(xdotool getmouselocation --shell)"  # X Y of the system pointer
  local mx=$(((X - win_x) / scale)) my=$(((Y - win_y) / scale))
  local box="rectangle $((mx * scale)),$((my * scale)) $(((mx + 11) * scale - 1)),$(((my + 16) * scale - 1))"
  convert "$work/headless/$expected" -sample "${WIDTH}x${HEIGHT}!" "$work/$name.expected.png"
  convert "$work/$name.png" -fill black -draw "$box" "$work/$name.masked.png"
  convert "$work/$name.expected.png" -fill black -draw "$box" "$work/$name.expected.masked.png"
  differing=$(compare -metric AE "$work/$name.masked.png" "$work/$name.expected.masked.png" null: 2>&1 || true)
  differing=$(awk '{printf "%d", $1}' <<<"$differing")
  local all
  all=$(compare -metric AE "$work/$name.png" "$work/$name.expected.png" null: 2>&1 || true)
  pointer_pixels=$(($(awk '{printf "%d", $1}' <<<"$all") - differing))
}

# Waits up to SECONDS for the window to show the headless picture EXPECTED.
await_picture() {
  local name=$1 expected=$2 seconds=$3
  local end=$((SECONDS + seconds))
  while :; do
    grab_and_compare "$name" "$expected"
    [ "$differing" -eq 0 ] && return 0
    [ "$SECONDS" -ge "$end" ] && fail "$name: $differing pixels differ from the headless $expected"
    sleep 0.1
  done
}

wait "$title_grabs_pid"
title_shown=0 differing="no grab"
for grab in $(distinct_grabs "$work/title" "${WIDTH}x${HEIGHT}"); do
  grab=$(basename "$grab")
  compare_grab "${grab%.png}" title.png
  if [ "$differing" -eq 0 ]; then title_shown=1 && break; fi
done
[ "$title_shown" = 1 ] || fail "title: no grab while it lasted showed it ($differing pixels differ from the headless title.png)"
await_picture menu menu.png 30
# The menu shows the pointer just after its picture: look again a moment later.
sleep 0.5
grab_and_compare menu menu.png
[ "$differing" -eq 0 ] || fail "menu: $differing pixels differ from the headless menu.png"
[ "$pointer_pixels" -gt 50 ] || fail "menu: no pointer drawn at the pointer position"

# --- a screen at rest -----------------------------------------------------------
ticks() { awk '{print $14 + $15}' "/proc/$prog_pid/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks)
sleep 10
after=$(ticks)
cpu=$(awk -v t=$((after - before)) -v hz="$hz" 'BEGIN {printf "%.2f", 100 * t / hz / 10}')
echo "window_smoke: main menu at rest: ${cpu}% of one core"
awk -v c="$cpu" 'BEGIN {exit !(c < 2)}' || fail "main menu at rest takes ${cpu}% of one core (limit 2%)"
kill -0 "$prog_pid" 2>/dev/null || fail "the program ended at rest"

# --- a key, a click, arrows -----------------------------------------------------
# Keys go to the window under the pointer (there is no window manager).
xdotool key 2
await_picture chapter2 chapter2.png 30
xdotool mousemove --window "$wid" $((300 * scale + 1)) $((285 * scale + 1))
sleep 0.1
xdotool mousedown 1
sleep 0.15
xdotool mouseup 1
await_picture lens lens.png 30
xdotool key Left Left Left
await_picture lens_moved lens_moved.png 30

# --- resizing: the picture stays whole, sharp and centred -------------------------
# 900 x 700 holds the 640 x 480 frame once: it is shown at factor 1 with black
# bars. The pointer is parked in the top-left corner, out of the way.
xdotool mousemove --window "$wid" 1 1
xdotool windowsize "$wid" 900 700
sleep 0.5
resized_ok=0
for _ in $(seq 30); do
  import -window "$wid" "$work/resized.png"
  convert "$work/resized.png" -crop 640x480+130+110 +repage -fill black -draw "rectangle 0,0 11,16" \
    "$work/resized.crop.png"
  convert "$work/headless/lens_moved.png" -fill black -draw "rectangle 0,0 11,16" "$work/resized.expected.png"
  differing=$(compare -metric AE "$work/resized.crop.png" "$work/resized.expected.png" null: 2>&1 || true)
  differing=$(awk '{printf "%d", $1}' <<<"$differing")
  bar=$(convert "$work/resized.png" -format '%[pixel:p{5,350}]' info:)
  if [ "$differing" -eq 0 ] && [ "$bar" = "srgb(0,0,0)" ]; then resized_ok=1; break; fi
  sleep 0.1
done
[ "$resized_ok" = 1 ] || fail "after resizing to 900x700: $differing pixels differ, bar pixel $bar"
xdotool windowsize "$wid" 1280 960
sleep 0.5
xdotool mousemove --window "$wid" 1 1
await_picture restored lens_moved.png 30
kill -0 "$prog_pid" 2>/dev/null || fail "the program ended while its window was resized"

# --- hidden and shown again (as minimising and restoring do): the frame comes back
xdotool windowunmap "$wid"
sleep 0.5
xdotool windowmap "$wid"
sleep 0.3
xdotool mousemove --window "$wid" 1 1
await_picture remapped lens_moved.png 30
kill -0 "$prog_pid" 2>/dev/null || fail "the program ended while its window was hidden"

# --- focus lost while a key is held: the key does not go on repeating ---------------
# Another window takes the input focus while Right is held down; once the key
# events have drained, two grabs a second apart must be the same picture.
xdotool mousemove --window "$wid" 1 1
xdotool keydown Right
sleep 0.4
python3 - <<'PYEOF' &
# A second window that takes the keyboard focus and stays for a few seconds.
import ctypes, time
x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XCreateSimpleWindow.restype = ctypes.c_ulong
x11.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                    ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
x11.XMapRaised.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
display = x11.XOpenDisplay(None)
other = x11.XCreateSimpleWindow(display, x11.XDefaultRootWindow(display), 1000, 980, 40, 40, 0, 0, 0)
x11.XMapRaised(display, other)
x11.XSync(display, 0)
time.sleep(0.2)
x11.XSetInputFocus(display, other, 1, 0)  # RevertToPointerRoot, CurrentTime
x11.XSync(display, 0)
time.sleep(4)
PYEOF
focus_pid=$!
sleep 1.5
import -window "$wid" "$work/focus_a.png"
sleep 1
import -window "$wid" "$work/focus_b.png"
xdotool keyup Right
wait "$focus_pid" || true
moved=$(compare -metric AE "$work/focus_a.png" "$work/focus_b.png" null: 2>&1 || true)
moved=$(awk '{printf "%d", $1}' <<<"$moved")
[ "$moved" -eq 0 ] || fail "the held key went on repeating after the focus was lost ($moved pixels changed)"
kill -0 "$prog_pid" 2>/dev/null || fail "the program ended when its window lost the focus"

# --- instant clicks: press and release in one go (xdotool click, a touchpad tap) ----
# The lens screen takes a left click as the object's new place, then pauses
# for a second; a second instant click inside that pause is not taken.
cat >"$work/click_steps.txt" <<'EOF'
wait 4500
key 2
wait 1500
click 300 285
wait 1500
click 420 330
wait 1500
shot clicked.png
EOF
mkdir "$work/click_headless"
(cd "$work/click_headless" && "$bin" --headless --script ../click_steps.txt) || fail "the headless run of the click steps failed"
cp "$work/click_headless/clicked.png" "$work/headless/clicked.png"
xdotool mousemove --window "$wid" $((420 * scale + 1)) $((330 * scale + 1))
sleep 0.2
xdotool click 1
sleep 0.4
xdotool mousemove --window "$wid" $((200 * scale + 1)) $((200 * scale + 1)) click 1
await_picture clicked clicked.png 30
sleep 1.5
grab_and_compare clicked_later clicked.png
[ "$differing" -eq 0 ] || fail "an instant click during the pause was taken ($differing pixels differ)"
kill -0 "$prog_pid" 2>/dev/null || fail "the program ended on an instant click"

# --- full screen with no window manager: nobody grants it ----------------------------
# The frame stays whole where it was, and a second F11 leaves the window as it was.
geometry() { xwininfo -id "$wid" | awk '/Absolute upper-left|Width:|Height:|Map State:/ {printf "%s ", $NF}'; }
xdotool mousemove --window "$wid" 1 1
windowed=$(geometry)
xdotool key F11
sleep 0.5
await_picture fullscreen_refused clicked.png 30
[ "$(geometry)" = "$windowed" ] || fail "F11 with no window manager changed the window from $windowed to $(geometry)"
xdotool key F11
sleep 0.5
await_picture fullscreen_refused_left clicked.png 30
[ "$(geometry)" = "$windowed" ] || fail "a second F11 left the window at $(geometry), not $windowed"

# --- under a window manager: full screen, leaving it, minimising, restoring ----------
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
root_id=$(xwininfo -root | awk '/Window id/ {print $4}')
reparented() { [ "$(xwininfo -id "$wid" -tree | awk '/Parent window id/ {print $4}')" != "$root_id" ]; }
await_true 30 reparented || fail "openbox did not frame the window"
sleep 0.5
# Waits until the window's geometry is WANTED ("X Y WIDTH HEIGHT MAPSTATE "; "" for any
# viewable one), then for it to show the headless EXPECTED at factor 2 centred
# between black bars. The pointer rests at the window's top-left corner, over the frame's
# pointer box, which is left out.
await_centred() {
  local name=$1 expected=$2 wanted=${3:-* IsViewable } w h
  # shellcheck disable=SC2254
  geometry_wanted() { case "$(geometry)" in $wanted) return 0 ;; *) return 1 ;; esac; }
  await_true 30 geometry_wanted || fail "$name: the window is at $(geometry), expected $wanted"
  read -r _ _ w h _ <<<"$(geometry)"
  local left=$(((w - 1280) / 2)) top=$(((h - 960) / 2))
  convert "$work/headless/$expected" -fill black -draw "rectangle 0,0 11,16" -sample 1280x960! \
    -background black -gravity center -extent "${w}x${h}" "$work/$name.expected.png"
  for _ in $(seq 50); do
    xdotool mousemove --window "$wid" 1 1
    import -window "$wid" "$work/$name.png"
    convert "$work/$name.png" -fill black -draw "rectangle $left,$top $((left + 23)),$((top + 33))" \
      "$work/$name.masked.png"
    differing=$(compare -metric AE "$work/$name.masked.png" "$work/$name.expected.png" null: 2>&1 || true)
    differing=$(awk '{printf "%d", $1}' <<<"$differing")
    [ "$differing" -eq 0 ] && return 0
    sleep 0.1
  done
  fail "$name: $differing pixels differ from the headless $expected at factor 2 centred in ${w}x${h}"
}
xdotool windowactivate --sync "$wid" 2>>"$work/xdotool.log"  # (it may say the active window is unknown)
await_centred managed clicked.png ""
managed=$(geometry)
xdotool key F11
await_centred fullscreen clicked.png "0 0 1280 1024 IsViewable "
xdotool key F11
await_centred fullscreen_left clicked.png "$managed"
xdotool windowminimize "$wid"
hidden() { case "$(geometry)" in *" IsViewable ") return 1 ;; *) return 0 ;; esac; }
await_true 30 hidden || true
case "$(geometry)" in *" IsViewable ") fail "minimised, the window is still viewable: $(geometry)" ;; esac
xdotool windowactivate --sync "$wid" 2>>"$work/xdotool.log"  # (it may say the active window is unknown)
# Restored, the window has its size back; where it goes is openbox's to choose
# (under load it has put it elsewhere).
await_centred minimised_restored clicked.png "* * ${managed#* * }"
kill -0 "$prog_pid" 2>/dev/null || fail "the program ended under the window manager"

# --- closing the window -----------------------------------------------------------
python3 "$here/x11_close_window.py" "$wid" "$prog_pid" >"$work/close.txt"
close_ms=$(cat "$work/close.txt")
[ "$close_ms" != alive ] || fail "the program is still running 5 s after its window was closed"
echo "window_smoke: the program ended ${close_ms} ms after the delete request"
[ "$close_ms" -lt 200 ] || fail "the program ended ${close_ms} ms after its window was closed (limit 200 ms)"
status=0
wait "$prog_pid" || status=$?
prog_pid=""
[ "$status" -eq 0 ] || fail "closing the window ended the program with status $status"
echo "window_smoke: passed"
