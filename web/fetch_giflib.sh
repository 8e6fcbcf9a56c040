#!/usr/bin/env bash
# Fetches giflib's C sources from Debian's source package into DEST (default
# build-web/giflib), for the WebAssembly build, which has no system giflib.
# The source entry is derived from the machine's own apt sources into a
# private apt state folder: the system's sources and lists are left as they are.
set -euo pipefail
dest=${1:-build-web/giflib}
[ -f "$dest/dgif_lib.c" ] && exit 0

state=$(mktemp -d)
trap 'rm -rf "$state"' EXIT
mkdir -p "$state/lists/partial" "$state/cache/archives/partial" "$state/sources.list.d"
for f in /etc/apt/sources.list.d/*.sources; do
  [ -e "$f" ] || continue
  sed -E 's/^Types:.*/Types: deb-src/' "$f" > "$state/sources.list.d/$(basename "$f")"
done
if [ -f /etc/apt/sources.list ]; then
  sed -nE 's/^deb (.*)/deb-src \1/p' /etc/apt/sources.list > "$state/sources.list"
else
  : > "$state/sources.list"
fi
apt_opts=(-o "Dir::Etc::SourceList=$state/sources.list" -o "Dir::Etc::SourceParts=$state/sources.list.d"
          -o "Dir::State::Lists=$state/lists" -o "Dir::Cache=$state/cache" -o "APT::Sandbox::User=root")
# A source without a source index only warns; the package fetch below decides.
apt-get "${apt_opts[@]}" update -qq || true
work="$state/work"
mkdir -p "$work"
(cd "$work" && apt-get "${apt_opts[@]}" source -qq --download-only giflib)
# dpkg-source unpacks the upstream sources with Debian's patches applied,
# after checking them against the .dsc, whose hashes apt has checked against
# the signed archive. Without Debian's keyring it cannot check the uploader's
# own signature and says so: its messages are shown only when it fails.
dsc=$(ls "$work"/giflib_*.dsc | head -n 1)
if ! (cd "$work" && dpkg-source -q -x "$dsc" tree >"$state/unpack.log" 2>&1); then
  cat "$state/unpack.log" >&2
  echo "fetch_giflib: dpkg-source could not unpack $dsc" >&2
  exit 1
fi
mkdir -p "$(dirname "$dest")"
rm -rf "$dest"
cp -r "$work/tree" "$dest"
for c in dgif_lib.c gifalloc.c gif_err.c openbsd-reallocarray.c gif_lib.h gif_lib_private.h gif_hash.h; do
  [ -f "$dest/$c" ] || { echo "fetch_giflib: $c missing from $dsc" >&2; exit 1; }
done
