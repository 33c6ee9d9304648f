#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# make package: the working tree's files (tracked, and new ones not ignored)
# copied to OUT/zelto and built there by dpkg-buildpackage, which leaves the
# .debs in OUT. Each run starts afresh, so no file of an earlier build gets in.
#
#   build_debs.sh OUT JOBS
set -euo pipefail
out=$1 jobs=$2
cd "$(dirname "$0")/.."
# Dates in the packages are the last commit's, so two builds of one commit agree.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
  export SOURCE_DATE_EPOCH
fi
rm -rf "$out"
mkdir -p "$out/zelto"
git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
  tar --null -T - -cf - | tar -xf - -C "$out/zelto"
log=$out/build.log
if ! (cd "$out/zelto" && dpkg-buildpackage -us -uc -b -j"$jobs") >"$log" 2>&1; then
  tail -40 "$log"
  echo "package: dpkg-buildpackage failed; its log is $log" >&2
  exit 1
fi
