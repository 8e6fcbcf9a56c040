#!/usr/bin/env bash
# Record and replay with the window build under a virtual X server:
#   - a session driven with xdotool like a learner (menus, the converging
#     lens with arrows, clicks and a drag, back with a right click, the
#     exercise with its keys) is recorded with --record, and the window is
#     closed; the recording, replayed headless, ends on the same frame the
#     window showed;
#   - --replay plays it in the window to that same frame;
#   - --replay again, a key of the teacher during the recording's long rest in
#     the lens ends the replay there: the rest of the script is not played,
#     and the teacher's next arrow moves the object from where it was;
#   - --ecran with --record: the window opens on the converging lens itself,
#     as headless --ecran shows it, and the recording, replayed headless
#     or with --replay in the window with the same --ecran, ends on the
#     window's last frame.
# Pictures are compared outside the pointer's box (headless pictures never
# show it). The learner's pauses are the recording's own; the test's waits
# are for states (the recording has the last key, the window at rest, a
# replay's length passed and its last frame shown), with generous bounds,
# so that a loaded machine only slows the test.
# Usage: record_replay_window.sh PATH/TO/lumiere
# Exit status 77 (CTest: skipped) when Xvfb, xdotool, ImageMagick or python3 is missing.
# On failure the pictures are kept in ./record_replay_failed/.
set -euo pipefail

bin=$(readlink -f "${1:?usage: record_replay_window.sh PATH/TO/lumiere}")
here=$(dirname "$(readlink -f "$0")")
# shellcheck source=xvfb_start.sh
. "$here/xvfb_start.sh"
skip_without record_replay_window Xvfb xdotool import convert compare python3
start_work

fail() {
  echo "record_replay_window: FAIL: $*" >&2
  for log in "$work"/*.err; do [ -s "$log" ] && sed "s|^|  $(basename "$log"): |" "$log" >&2; done
  rm -rf record_replay_failed && cp -r "$work" record_replay_failed
  echo "record_replay_window: pictures kept in $PWD/record_replay_failed" >&2
  exit 1
}

start_xvfb "$work"

# Starts the window (factor 1: 640 x 480, one window pixel a mode pixel) with ARGS.
start_window() {
  local name=$1
  shift
  "$bin" --scale 1 --pictures "$(dirname "$bin")/pictures" "$@" >"$work/$name.out" 2>"$work/$name.err" &
  prog_pid=$!
  wid=$(timeout 30 xdotool search --sync --class '^lumiere$' | head -n 1) || fail "$name: no window appeared"
  eval "$(xdotool getwindowgeometry --shell "$wid")"  # X Y WIDTH HEIGHT
  win_x=$X win_y=$Y
}

close_window() {
  python3 "$here/x11_close_window.py" "$wid" "$prog_pid" >/dev/null
  local status=0
  wait "$prog_pid" || status=$?
  prog_pid=""
  [ "$status" -eq 0 ] || fail "closing the window ended the program with status $status"
}

# The pointer at mode pixel (X, Y) of the window.
point() { xdotool mousemove "$((win_x + $1))" "$((win_y + $2))"; }

# Counts the pixels of window grab NAME.png that differ from the headless
# picture EXPECTED outside the pointer's box at (PX, PY); sets `differing`.
compare_outside_pointer() {
  local name=$1 expected=$2 px=$3 py=$4
  local box="rectangle $px,$py $((px + 10)),$((py + 15))"
  convert "$work/$name.png" -fill black -draw "$box" "$work/$name.masked.png"
  convert "$expected" -fill black -draw "$box" "$work/$name.expected.png"
  differing=$(compare -metric AE "$work/$name.masked.png" "$work/$name.expected.png" null: 2>&1 || true)
  differing=$(awk '{printf "%d", $1}' <<<"$differing")
}

# Waits up to SECONDS for the window to show EXPECTED outside the pointer's
# box at (PX, PY), in grab NAME.png; sets `differing` (0 once shown).
await_shown() {
  local name=$1 expected=$2 px=$3 py=$4 end=$((SECONDS + $5))
  while :; do
    import -window "$wid" "$work/$name.png"
    compare_outside_pointer "$name" "$expected" "$px" "$py"
    [ "$differing" -eq 0 ] || [ "$SECONDS" -ge "$end" ] && return 0
    sleep 0.2
  done
}

# Waits until RECORDING has COUNT lines LINE (the program has taken the
# learner's last key), then until two grabs of the window 0.3 s apart are
# the same picture: NAME.png, the window at rest.
await_rest() {
  local name=$1 recording=$2 line=$3 count=$4 moved
  has_taken() { [ "$(grep -cxF "$line" "$recording")" -ge "$count" ]; }
  await_true 60 has_taken || fail "$name: the program did not take the learner's keys: $(tail -n 5 "$recording")"
  import -window "$wid" "$work/$name.png"
  at_rest() {
    sleep 0.3
    import -window "$wid" "$work/$name.next.png"
    moved=$(compare -metric AE "$work/$name.png" "$work/$name.next.png" null: 2>&1 || true)
    mv "$work/$name.next.png" "$work/$name.png"
    [ "$(awk '{printf "%d", $1}' <<<"$moved")" -eq 0 ]
  }
  await_true 60 at_rest || fail "$name: the window did not come to rest"
}

# Runs SCRIPT headless (with more options ARGS) with a shot and a state at
# its end; sets `shot`, `pointer_x` and `pointer_y`.
headless_end() {
  local name=$1 script=$2
  shift 2
  cp "$script" "$work/$name.txt"
  printf 'shot %s\nstate %s\n' "$work/$name.png" "$work/$name.json" >>"$work/$name.txt"
  "$bin" --headless --script "$work/$name.txt" --pictures "$(dirname "$bin")/pictures" "$@" 2>"$work/$name.err" ||
    fail "the headless run of $name failed"
  shot=$work/$name.png
  pointer_x=$(sed -n 's/.*"pointerX": \([0-9]*\).*/\1/p' "$work/$name.json")
  pointer_y=$(sed -n 's/.*"pointerY": \([0-9]*\).*/\1/p' "$work/$name.json")
}

# --- a recorded session ------------------------------------------------------------
start_window record --record "$work/session.txt"
point 320 240
sleep 4.5                       # the title, then the main menu
xdotool key 2                   # Miroirs et lentilles
sleep 1.5
point 300 285
xdotool click 1                 # Lentille convergente
sleep 1.5
for _ in 1 2 3 4; do xdotool key Left; sleep 0.12; done
point 120 150
xdotool click 1                 # the object where the click is
sleep 1.3
point 160 120
xdotool mousedown 1             # a drag
for x in $(seq 160 8 240); do point "$x" 130; sleep 0.02; done
xdotool mouseup 1
sleep 1.5
xdotool key Right Right
sleep 4                         # the long rest the hand-over test uses
point 600 440
xdotool click 3                 # back to the chapter menu
sleep 1.5
xdotool key 6                   # the main menu
sleep 1.5
xdotool key 3                   # the exercise
sleep 1.5
xdotool key asterisk
for _ in $(seq 12); do xdotool key Right; sleep 0.05; done
xdotool key Down Down asterisk
await_rest window_end "$work/session.txt" 'key *' 2
close_window
grep -q '^key 3$' "$work/session.txt" || fail "the recording has not the exercise's key: $(cat "$work/session.txt")"

headless_end replayed "$work/session.txt"
compare_outside_pointer window_end "$shot" "$pointer_x" "$pointer_y"
[ "$differing" -eq 0 ] || fail "the headless replay ends on a frame $differing pixels away from the window's last"
grep -q '"screen": "RayExercise"' "$work/replayed.json" || fail "the headless replay does not end in the exercise"
echo "record_replay_window: the recording replays headless to the window's last frame"

# --- the same recording played in the window -----------------------------------------
length_ms=$(awk '$1 == "wait" {t += $2} END {print t}' "$work/session.txt")
start_window replay --replay "$work/session.txt"
sleep "$(awk -v t="$length_ms" 'BEGIN {print t / 1000}')"  # the replay takes its length at least
await_shown replay_end "$shot" "$pointer_x" "$pointer_y" 60
close_window
[ "$differing" -eq 0 ] || fail "--replay ends on a frame $differing pixels away from the headless replay's"
echo "record_replay_window: --replay shows the same last frame"

# --- the teacher takes over during the long rest ------------------------------------------
# The rest is the longest wait after the lens's arrows: its start and its middle.
read -r rest_start rest_ms < <(awk '$0 == "key Left" { lens = 1 }
                                    $1 == "wait" { if (lens && $2 > best) { best = $2; start = t } t += $2 }
                                    END {print start, best}' "$work/session.txt")
[ "$rest_ms" -ge 3000 ] || fail "no long rest in the recording (longest wait $rest_ms ms)"
awk -v stop="$((rest_start + rest_ms / 2))" '
  $1 == "wait" { if (t + $2 >= stop) { print "wait " stop - t; exit } t += $2 } { print }' \
  "$work/session.txt" >"$work/until_rest.txt"
headless_end taken_over "$work/until_rest.txt"
taken_shot=$shot
printf 'key Right\nwait 300\n' >>"$work/until_rest.txt"
headless_end went_on "$work/until_rest.txt"

start_window handover --replay "$work/session.txt"
# The key as soon as the rest's frame is shown (the rest has begun; it lasts seconds).
sleep "$(awk -v t="$rest_start" 'BEGIN {print t / 1000}')"
await_shown handover_rest "$taken_shot" "$pointer_x" "$pointer_y" 60
[ "$differing" -eq 0 ] || fail "the replay in the window did not reach the long rest ($differing pixels differ)"
xdotool key a                   # the teacher's key: the replay stops here
# Longer than the rest of the script would take: it must not have played.
sleep "$(awk -v t="$((length_ms - rest_start))" 'BEGIN {print t / 1000 + 1}')"
import -window "$wid" "$work/handover_end.png"
compare_outside_pointer handover_end "$taken_shot" "$pointer_x" "$pointer_y"
[ "$differing" -eq 0 ] || fail "after the teacher's key the window went on with the script ($differing pixels differ)"
xdotool key Right
await_shown handover_moved "$shot" "$pointer_x" "$pointer_y" 30
[ "$differing" -eq 0 ] || fail "the teacher's arrow did not move the object from there ($differing pixels differ)"
close_window

# --- a session started at a screen ----------------------------------------------------------
printf 'wait 100\n' >"$work/first.txt"
headless_end linked_first "$work/first.txt" --ecran lentille-convergente
start_window linked --ecran lentille-convergente --record "$work/linked.txt"
await_shown linked_first "$shot" "$pointer_x" "$pointer_y" 30
[ "$differing" -eq 0 ] || fail "--ecran: the window's first frame is $differing pixels away from the headless one"
for _ in 1 2 3 4 5; do xdotool key Left; sleep 0.12; done
await_rest linked_end "$work/linked.txt" 'key Left' 5
close_window
grep -q '^# replay: .* --ecran lentille-convergente' "$work/linked.txt" ||
  fail "the recording at a screen does not say how to replay it: $(head -n 3 "$work/linked.txt")"
headless_end linked_replayed "$work/linked.txt" --ecran lentille-convergente
compare_outside_pointer linked_end "$shot" "$pointer_x" "$pointer_y"
[ "$differing" -eq 0 ] || fail "--ecran: the replay ends on a frame $differing pixels away from the window's last"
grep -q '"chapter2Choice": 4,' "$work/linked_replayed.json" || fail "--ecran: the chapter 2 menu's choice is not the lens"
start_window linked_replay --ecran lentille-convergente --replay "$work/linked.txt"
sleep "$(awk '$1 == "wait" {t += $2} END {print t / 1000}' "$work/linked.txt")"
await_shown linked_replay_end "$shot" "$pointer_x" "$pointer_y" 60
close_window
[ "$differing" -eq 0 ] || fail "--ecran --replay ends on a frame $differing pixels away from the headless replay's"
echo "record_replay_window: a session at a screen opens there and replays from there"
echo "record_replay_window: passed"
