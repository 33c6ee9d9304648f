#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up time under Wine: from CreateProcess to a shown dialog, for zelto.exe
# and for a program that only shows a plain window, N runs each (milliseconds).
#   win32/bench_startup.sh BUILD_WINDOWS_DIR [N]
set -euo pipefail
build=$(cd "$1" && pwd) runs=${2:-10}
here=$(cd "$(dirname "$0")" && pwd)
wine_dir=$(mktemp -d)
app=$(mktemp -d)
trap '"$here/tests/wine.sh" down "$wine_dir"; rm -rf "$app"' EXIT
"$here/tests/wine.sh" up "$wine_dir"
(cd "$app" && unzip -q "$build/zelto-windows.zip" && cp "$build/cross/bin/baseline_window.exe" "$build/cross/bin/zelto_fields.exe" .)
summary() {  # the median and the range of the numbers on stdin
  sort -n | awk '{ v[NR] = $1 } END { printf "median %.1f ms (min %.1f, max %.1f, %d runs)\n", v[int((NR + 1) / 2)], v[1], v[NR], NR }'
}
cd "$app"
for program in "zelto.exe ZELTO" "baseline_window.exe baseline"; do
  set -- $program
  printf '%-20s ' "$1"
  "$here/tests/wine.sh" run "$wine_dir" wine zelto_fields.exe time "$1" "$2" "$runs" | tr -d '\r' | summary
done
