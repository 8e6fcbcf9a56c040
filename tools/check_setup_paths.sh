#!/usr/bin/env bash
# Runs ./run.sh --version in a clean Debian 12 root file system the way new
# users meet it, and checks what each one sees:
#   1. a user on a machine without sudo: the apt-get line to run as root, status 1;
#   2. a user that sudo refuses: the same;
#   3. a user with sudo rights: the packages installed, the program built and run;
#   4. root in that user's checkout, then the user again: the build folder is
#      given back, so the user's next run builds without "Permission denied";
#   5. a build folder left to root: the user is told the chown that fixes it.
# Needs root (debootstrap, chroot). Takes about two minutes, most of it apt.
# Usage: tools/check_setup_paths.sh [ROOTFS]   (default /tmp/lumiere-setup-deb12;
# it is made anew). The mirror is the one this machine's apt uses.
set -euo pipefail
cd "$(dirname "$0")/.."
fail() { echo "check_setup_paths: FAILED: $*" >&2; exit 1; }
say() { echo "check_setup_paths: $*" >&2; }
# shellcheck source=debian_root.sh
. tools/debian_root.sh
open_debian_root check_setup_paths "${1:-/tmp/lumiere-setup-deb12}" fresh

as_user() { local user=$1; shift; chroot --userspec="$user:$user" "$rootfs" env HOME="/home/$user" LANG=C.UTF-8 "$@"; }
in_root useradd -m alice
in_root useradd -m bob
uid_of() { in_root id -u "$1"; }
for user in alice bob; do
  mkdir -p "$rootfs/home/$user/lumiere"
  git archive HEAD | tar -x -C "$rootfs/home/$user/lumiere"
  in_root chown -R "$user:$user" "/home/$user/lumiere"
done
# ./run.sh --version, in USER's checkout; its output in $out, its status in $status.
run_as() {
  local user=$1
  set +e
  if [ "$user" = root ]; then
    out=$(in_root sh -c "cd /home/bob/lumiere && ./run.sh --version" 2>&1 </dev/null)
  else
    out=$(as_user "$user" sh -c "cd /home/$user/lumiere && ./run.sh --version" 2>&1 </dev/null)
  fi
  status=$?
  set -e
}
expect_root_line() {
  [ "$status" -eq 1 ] || fail "$1: status $status, not 1: $out"
  grep -q '^  apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y .*libsdl2-dev' <<<"$out" \
    || fail "$1: no apt-get line to run as root: $out"
  grep -q "$2" <<<"$out" || fail "$1: the cause \"$2\" is not said: $out"
  say "$1: status 1, the cause and the line to run as root:"
  sed 's/^/    | /' <<<"$out" >&2
}

run_as bob
expect_root_line "a user without sudo on the machine" "sudo is not installed"

in_root apt-get install -y -qq sudo >/dev/null 2>&1 || fail "could not install sudo"
echo 'alice ALL=(ALL) NOPASSWD: ALL' > "$rootfs/etc/sudoers.d/alice"
chmod 440 "$rootfs/etc/sudoers.d/alice"
run_as bob
expect_root_line "a user that sudo refuses" "sudo needs a password and there is no terminal"

start=$(date +%s)
run_as alice
[ "$status" -eq 0 ] || fail "a user with sudo: status $status: $out"
grep -q '^lumiere 1' <<<"$out" || fail "a user with sudo: the program did not print its version: $out"
say "a user with sudo: packages installed, program built and run in $(( $(date +%s) - start )) s: $(tail -n 1 <<<"$out")"
[ -z "$(find "$rootfs/home/alice/lumiere/build" ! -uid "$(uid_of alice)" -print -quit)" ] || fail "a user with sudo: build/ holds files that are not alice's"

run_as root
[ "$status" -eq 0 ] || fail "root in bob's checkout: status $status: $out"
[ -z "$(find "$rootfs/home/bob/lumiere/build" ! -uid "$(uid_of bob)" -print -quit)" ] || fail "root in bob's checkout: build/ was not given back to bob"
run_as bob
[ "$status" -eq 0 ] || fail "bob after root: status $status: $out"
say "root in a user's checkout: built, build/ given back; the user's next run: $(tail -n 1 <<<"$out")"

in_root chown -R root:root /home/bob/lumiere/build
run_as bob
[ "$status" -eq 1 ] || fail "a build folder left to root: status $status: $out"
grep -q 'chown -R bob: /home/bob/lumiere/build' <<<"$out" || fail "a build folder left to root: the fix is not said: $out"
say "a build folder left to root: status 1 and the fix: $(grep chown <<<"$out")"
say "every path passed"
