# Sourced by the tools that check the program in a clean Debian 12 root file
# system. open_debian_root NAME ROOTFS [fresh] makes ROOTFS with debootstrap
# (minbase bookworm, from the mirror this machine's apt uses), or reuses an
# existing one unless `fresh` is given, mounts its /proc until the script ends
# and defines in_root to run a command in it. Needs root; installs
# debootstrap when it is missing.
open_debian_root() {
  local name=$1 fresh=${3:-}
  rootfs=$2
  if [ "$(id -u)" -ne 0 ]; then
    echo "$name: run as root (debootstrap and chroot need it)" >&2
    exit 1
  fi
  # shellcheck source=../scripts/setup.sh
  . "$(dirname "${BASH_SOURCE[0]}")/../scripts/setup.sh"
  lumiere_install "$name" debootstrap
  local mirror
  mirror=$(grep -hoE '^(deb|URIs:) +https?://[^ ]+' /etc/apt/sources.list /etc/apt/sources.list.d/*.sources 2>/dev/null \
           | grep -v security | head -n 1 | awk '{print $2}' || true)
  if [ -z "$mirror" ]; then
    echo "$name: no Debian mirror found in this machine's apt sources" >&2
    exit 1
  fi
  umount "$rootfs/proc" 2>/dev/null || true
  [ "$fresh" = fresh ] && rm -rf "$rootfs"
  if [ ! -x "$rootfs/usr/bin/apt-get" ]; then
    echo "$name: debootstrap bookworm into $rootfs" >&2
    if ! debootstrap --variant=minbase bookworm "$rootfs" "$mirror" >"$rootfs.log" 2>&1; then
      echo "$name: debootstrap failed, see $rootfs.log" >&2
      exit 1
    fi
  fi
  trap 'umount "$rootfs/proc" 2>/dev/null || true' EXIT
  mount -t proc proc "$rootfs/proc"
}

in_root() { chroot "$rootfs" env DEBIAN_FRONTEND=noninteractive LANG=C.UTF-8 "$@"; }
