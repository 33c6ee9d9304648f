#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A bwcc.dll in the current folder only, none beside zelto.exe: the program
# must not load the planted one. It says it cannot load the controls, then
# that it cannot show its dialog, and ends with 1.
#   planted_library.sh BIN_DIR ZELTO_FIELDS_EXE     (run inside wine.sh run)
set -euo pipefail
bin=$1 fields=$2
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/program" "$dir/current"
cp "$bin/zelto.exe" "$dir/program/"
cp "$bin/bwcc.dll" "$dir/current/"
cd "$dir/current"

# shellcheck source=expect.sh
. "$here/expect.sh"
wine "$dir/program/zelto.exe" &
pid=$!
first=$(timeout 200 wine "$fields" box "System Error" 180 | tr -d '\r' || true)
second=$(timeout 200 wine "$fields" box "System Error" 180 | tr -d '\r' || true)
expect "the first box" "Unable to load Borland Controls" "$first"
expect "the second box" "Unable to display main dialog" "$second"
rc=0
timeout 180 tail --pid="$pid" -f /dev/null || { kill "$pid"; echo "FAILED zelto.exe did not end"; }
wait "$pid" || rc=$?
expect "exit code" 1 "$rc"
verdict
