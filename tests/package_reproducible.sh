#!/usr/bin/env bash
# Builds the Debian package from two fresh clones of the same commit, at two
# paths of different lengths, and checks that the two packages are the same
# bytes: nothing of the build's place or time gets into the package.
# Usage: tests/package_reproducible.sh [COMMIT]   (default HEAD)
set -euo pipefail
cd "$(dirname "$0")/.."
commit=$(git rev-parse "${1:-HEAD}")
fail() { echo "package_reproducible: $*" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
debs=()
for place in a "second-clone-at-a-longer-path"; do
  git clone -q --no-hardlinks . "$work/$place"
  git -C "$work/$place" checkout -q "$commit"
  deb=$("$work/$place/package.sh" | tail -n 1) || fail "package.sh failed in $work/$place"
  debs+=("$work/$place/$deb")
done
if ! cmp -s "${debs[0]}" "${debs[1]}"; then
  for d in "${debs[@]}"; do echo "$(sha256sum "$d")"; done >&2
  fail "two builds of $commit differ"
fi
echo "package_reproducible: two clones of $commit give the same package ($(sha256sum < "${debs[0]}" | cut -c1-16))"
