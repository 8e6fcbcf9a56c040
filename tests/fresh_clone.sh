#!/usr/bin/env bash
# What the README tells a new user to run, done as a new user does it: on a
# fresh clone of the commit (not the working tree, not a build folder made
# earlier), in a temporary folder, under a virtual X server:
#   - `./run.sh` builds the program and opens the window; once the title has
#     had time to show, the window shows the title picture exactly as the
#     headless shot of the title does (and that shot is not black);
#   - the window's title is the UTF-8 `_NET_WM_NAME` "Lumière — optique
#     géométrique";
#   - closing the window ends the program with status 0;
#   - the README's two-command clip, from that same build: its first frame
#     is the title picture.
# The clone's set-up installs nothing: the packages are those of ./test.sh's
# set-up (LUMIERE_WITH_X=1).
# Usage: fresh_clone.sh [CHECKOUT] (default: the checkout holding this
# script); the commit tested is CHECKOUT's HEAD.
# Exit status 77 (skipped) when git, Xvfb, xdotool, xprop, ImageMagick or python3 is missing.
# On failure the pictures and logs are kept in CHECKOUT/build/fresh_clone_failed/.
set -euo pipefail

here=$(dirname "$(readlink -f "$0")")
checkout=$(readlink -f "${1:-$here/..}")
# shellcheck source=xvfb_start.sh
. "$here/xvfb_start.sh"
skip_without fresh_clone git Xvfb xdotool xprop import convert compare python3
start_work

fail() {
  echo "fresh_clone: FAIL: $*" >&2
  if [ -s "$work/run.err" ]; then tail -n 20 "$work/run.err" | sed 's/^/  run.sh stderr: /' >&2; fi
  local kept=$checkout/build/fresh_clone_failed
  rm -rf "$kept" && mkdir -p "$kept" && find "$work" -maxdepth 1 -type f -exec cp {} "$kept/" \;
  echo "fresh_clone: pictures and logs kept in $kept" >&2
  exit 1
}

# The checkout may be another user's (./test.sh as root in a user's
# checkout): git reads it all the same.
printf '[safe]\n\tdirectory = *\n' >"$work/gitconfig"
commit=$(GIT_CONFIG_GLOBAL=$work/gitconfig git -C "$checkout" rev-parse HEAD)
GIT_CONFIG_GLOBAL=$work/gitconfig git clone --quiet --no-checkout "$checkout" "$work/clone" 2>"$work/clone.err" ||
  fail "git clone failed: $(cat "$work/clone.err")"
git -C "$work/clone" checkout --quiet --detach "$commit" || fail "cannot check out $commit in the clone"
clone=$work/clone
echo "fresh_clone: commit $commit cloned into $clone"

start_xvfb "$work"

# --- ./run.sh: it builds, then opens the window ---------------------------------
# As a new user's shell has it: none of the project's variables, the X
# display only, and the C locale of a bare session (the window's name must be
# UTF-8 even then).
unset_project=()
for name in $(compgen -e); do
  case "$name" in LUMIERE_*|WAYLAND_DISPLAY|LC_*|LANG|LANGUAGE) unset_project+=(-u "$name") ;; esac
done
started=$SECONDS
(cd "$clone" && exec env "${unset_project[@]}" LC_ALL=C ./run.sh) >"$work/run.out" 2>"$work/run.err" &
prog_pid=$!
wid=""
while [ -z "$wid" ]; do
  kill -0 "$prog_pid" 2>/dev/null || fail "./run.sh ended before a window appeared"
  [ $((SECONDS - started)) -lt 900 ] || fail "no window 900 s after ./run.sh started"
  wid=$(xdotool search --class '^lumiere$' 2>/dev/null | head -n 1 || true)
  [ -n "$wid" ] || sleep 0.05
done
echo "fresh_clone: ./run.sh built the program and opened its window in $((SECONDS - started)) s"
# The build mirrors every set of pictures beside the program (en/, fr_corrige/).
diff -r "$clone/pictures" "$clone/build/pictures" >"$work/pictures.diff" ||
  fail "build/pictures is not a copy of pictures/: $(head -n 5 "$work/pictures.diff")"
eval "$(xdotool getwindowgeometry --shell "$wid")"  # X Y WIDTH HEIGHT
# The pointer out of the way, in the window's top-left corner, over the
# frame's pointer box, which is left out of the comparisons.
xdotool mousemove --window "$wid" 1 1

# The title's reference: the headless shot from the clone's own build, with
# the clone's pictures named (so it holds the picture however the lookup goes).
printf 'wait 1000\nshot title.png\n' >"$work/title_steps.txt"
(cd "$work" && "$clone/build/lumiere" --headless --pictures "$clone/pictures" --script title_steps.txt) ||
  fail "the headless shot of the title failed"
[ "$(convert "$work/title.png" -format '%k' info:)" -gt 16 ] ||
  fail "the headless shot of the title has $(convert "$work/title.png" -format '%k' info:) colours: no picture"

# Grabs the window as NAME.png and checks that it shows the headless title
# sharply in the largest 4:3 rectangle of the window, centred (every frame
# pixel's centre its exact colour, at most one blended pixel between two),
# outside the pointer's box; sets `shown` (0 when it does) and `result`.
convert "$work/title.png" -depth 8 "ppm:$work/title.ppm"
grab_title() {
  local name=$1 n=$((WIDTH / 4 < HEIGHT / 3 ? WIDTH / 4 : HEIGHT / 3))
  local vw=$((4 * n)) vh=$((3 * n))
  import -window "$wid" "$work/$name.png"
  convert "$work/$name.png" -depth 8 "ppm:$work/$name.ppm"
  shown=0
  result=$(python3 "$here/sharp_check.py" "$work/$name.ppm" "$work/title.ppm" \
             $(((WIDTH - vw) / 2)) $(((HEIGHT - vh) / 2)) "$vw" "$vh" 0 0 12 17) || shown=1
}
end=$((SECONDS + 3))
while :; do
  grab_title window_title
  [ "$shown" -eq 0 ] && break
  [ "$SECONDS" -lt "$end" ] || fail "the window's title screen is not the headless title, sharp: $result"
  sleep 0.1
done

# --- the window's title, as title bars and task bars read it --------------------
name=$(LC_ALL=C.UTF-8 xprop -id "$wid" _NET_WM_NAME)
expected='_NET_WM_NAME(UTF8_STRING) = "Lumière — optique géométrique"'
[ "$name" = "$expected" ] || fail "the window's name is [$name], expected [$expected]"

# --- closing the window -----------------------------------------------------------
[ "$(python3 "$here/x11_close_window.py" "$wid" "$prog_pid")" != alive ] ||
  fail "the program is still running 5 s after its window was closed"
status=0
wait "$prog_pid" || status=$?
prog_pid=""
[ "$status" -eq 0 ] || fail "closing the window ended the program with status $status"

# --- the README's clip in two commands, from the same build ----------------------
clip_commands=$(awk '/^A clip of the converging lens/ {found = 1}
                     found && /^```sh/ {block = 1; next}
                     block && /^```/ {exit}
                     block' "$clone/README.md")
gif=$(grep -o -- '--gif [^ ]*' <<<"$clip_commands" | awk '{print $2}')
[ -n "$gif" ] || fail "no two-command clip (a --gif line) found in the README"
(cd "$clone" && bash -euo pipefail -c "$clip_commands") >"$work/clip.out" 2>"$work/clip.err" ||
  fail "the README's clip commands failed: $(cat "$work/clip.err")"
convert "$clone/${gif}[0]" -coalesce "$work/clip_first.png"
convert "$work/title.png" -sample 640x480! "$work/clip_expected.png"
differing=$(compare -metric AE "$work/clip_first.png" "$work/clip_expected.png" null: 2>&1 || true)
differing=$(awk '{printf "%d", $1}' <<<"$differing")
[ "$differing" -eq 0 ] || fail "the clip's first frame: $differing pixels differ from the title"
echo "fresh_clone: passed"
