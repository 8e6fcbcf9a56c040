#!/usr/bin/env bash
# Measures the window build under a virtual X server, driven by xdotool:
#   - start-up: from the exec to the first frame of the title on screen
#     (best and median of 5 starts; the program's --stats gives the moment
#     the frame was presented, on the wall clock);
#   - CPU at rest: 10 s in the main menu, the converging lens, the microscope
#     (whose poll redraws) and the electromagnetic spectrum, from
#     /proc/PID/stat (user + system time);
#   - key to screen: 200 arrow presses, 50 ms apart, in the converging lens:
#     the time from the key's arrival to the presentation of the first frame
#     drawn after it, median, 99th percentile and max, whole and beyond the
#     wait for the next refresh slot (the program's --stats); then, in a
#     second run, 200 presses 5 ms apart, faster than the refresh, where
#     frames wait for their slot;
#   - memory: the window build's peak resident size over that whole visit.
# Usage: tools/measure_window.sh [PATH/TO/lumiere]   (default: build/lumiere)
# Needs Xvfb and xdotool. Prints one line per figure; exits 1 when a figure
# misses its target (see README, "Performance").
set -euo pipefail

bin=$(readlink -f "${1:-$(dirname "$0")/../build/lumiere}")
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "measure_window: $tool is not installed" >&2; exit 2; }
done

# shellcheck source=../tests/xvfb_start.sh
. "$(dirname "$0")/../tests/xvfb_start.sh"
start_work
missed=0
check() {  # check NAME VALUE LIMIT UNIT: prints the figure and whether it is under its limit
  local verdict=ok
  awk -v v="$2" -v l="$3" 'BEGIN {exit !(v < l)}' || { verdict=MISSED; missed=1; }
  printf '%-46s %10s %-4s (target < %s %s) %s\n' "$1" "$2" "$4" "$3" "$4" "$verdict"
}

# --- a virtual X server on a free display --------------------------------------
fail() { echo "measure_window: $*" >&2; exit 1; }
start_xvfb "$work"
xdotool mousemove 640 512  # over the window, which is centred: keys go to the window under the pointer

start_program() {  # sets prog_pid and start_wall (seconds, wall clock, just before the exec)
  start_wall=$EPOCHREALTIME
  "$bin" --stats >"$work/program.out" 2>"$work/stats.txt" &
  prog_pid=$!
}
end_program() {  # ends it by its own keys (to the main menu, item 5) and waits for it
  local keys=$1
  # shellcheck disable=SC2086
  xdotool key --delay 1300 $keys
  # A key lost between two screens: "5" again (main menu: the end; a chapter menu: the main menu).
  for _ in 1 2 3 4 5 6; do
    for _ in $(seq 30); do kill -0 "$prog_pid" 2>/dev/null || break 2; sleep 0.05; done
    xdotool key 5
  done
  kill -0 "$prog_pid" 2>/dev/null && { echo "measure_window: the program does not end" >&2; exit 1; }
  wait "$prog_pid" || { echo "measure_window: the program failed: $(cat "$work/stats.txt")" >&2; exit 1; }
  prog_pid=""
}
first_frame_ms() {
  awk -v s="$start_wall" '/first frame at wall clock/ {printf "%.1f", ($7 - s) * 1000}' "$work/stats.txt"
}

# --- start-up -------------------------------------------------------------------
startups=()
for _ in 1 2 3 4 5; do
  start_program
  sleep 1
  end_program 5  # ends the title's pause and stays queued: the main menu's item 5 ends the program
  startups+=("$(first_frame_ms)")
done
sorted=$(printf '%s\n' "${startups[@]}" | sort -g)
check "start-up, exec to the title on screen (median)" "$(sed -n 3p <<<"$sorted")" 200 ms
echo "  the five starts: $(tr '\n' ' ' <<<"$sorted")ms"

# --- CPU at rest, latency, memory: one visit ------------------------------------------
ticks() { awk '{print $14 + $15}' "/proc/$prog_pid/stat"; }
hz=$(getconf CLK_TCK)
at_rest() {  # at_rest NAME: 10 s of CPU time in the screen now shown
  sleep 2
  local before after
  before=$(ticks)
  sleep 10
  after=$(ticks)
  check "CPU at rest, $1" "$(awk -v t=$((after - before)) -v hz="$hz" 'BEGIN {printf "%.2f", 100 * t / hz / 10}')" 2 "%"
}

start_program
sleep 4.5
at_rest "main menu"
xdotool key --delay 1500 2 4  # chapter 2, converging lens
at_rest "converging lens"
arrows=()
for _ in $(seq 100); do arrows+=(Left Right); done
xdotool key --delay 50 "${arrows[@]}"
sleep 1
xdotool key --delay 1500 x 6 4 3  # chapter 2 menu, main menu, chapter 4, microscope
at_rest "microscope"
xdotool key --delay 1500 x 6 1 4  # chapter 4 menu, main menu, chapter 1, spectrum
at_rest "spectrum"
end_program "x 5 5"  # chapter 1 menu, main menu, end

report_keys() {  # report_keys TITLE: the key figures of the run whose --stats is in $work/stats.txt
  local refresh keys median p99 max bmedian bp99 bmax
  refresh=$(awk '/refresh interval/ {print $7}' "$work/stats.txt")
  keys=$(awk '/arrow keys shown/ {print $2}' "$work/stats.txt")
  read -r median p99 max < <(awk '/^stats: key to screen: / {print $6, $10, $13}' "$work/stats.txt")
  read -r bmedian bp99 bmax < <(awk '/beyond the wait/ {print $13, $17, $20}' "$work/stats.txt")
  echo "key to screen, $1 ($keys arrows shown, refresh interval $refresh ms):"
  echo "  whole: median $median ms, 99th percentile $p99 ms, max $max ms"
  echo "  beyond the wait for the refresh slot: median $bmedian ms, 99th percentile $bp99 ms, max $bmax ms"
  check "  beyond the refresh wait, median" "$bmedian" 2 ms
  check "  whole, max (at most one refresh late)" "$max" "$(awk -v r="$refresh" 'BEGIN {print 2 * r}')" ms
  [ "$keys" -ge 200 ] || { echo "measure_window: only $keys of the 200 arrows were shown" >&2; missed=1; }
}
report_keys "200 arrows 50 ms apart in the converging lens"
check "peak resident size, window" "$(awk '/peak resident size/ {print $5}' "$work/stats.txt")" 64 MiB
echo "the program's --stats of that visit:"
sed 's/^/  /' "$work/stats.txt"

# --- key to screen, faster than the refresh ------------------------------------------
start_program
sleep 4.5
xdotool key --delay 1500 2 4  # chapter 2, converging lens
sleep 2
xdotool key --delay 5 "${arrows[@]}"
sleep 1
end_program "x 6 5"  # chapter 2 menu, main menu, end
report_keys "200 arrows 5 ms apart in the converging lens"
exit "$missed"
