#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The shipped zelto.exe, from the zip, used as a person would: typed into with
# xdotool on the Wine desktop, its fields read from outside by zelto_fields.exe,
# closed with Alt+X, exit code checked.
#   end_to_end.sh ZIP ZELTO_FIELDS_EXE     (run inside wine.sh run)
set -euo pipefail
zip=$1 fields=$2
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
unzip -q "$zip"

# shellcheck source=expect.sh
. "$here/expect.sh"
# Every step is bounded, so that a stuck one fails the test with its output.
field() { timeout 30 wine "$fields" read | tr -d '\r' | sed -n "s/^$1=//p"; }
key() { timeout 30 xdotool key --delay 20 "$@"; }
type() { timeout 30 xdotool type --delay 20 "$1"; }
# What fields ID... read, joined by "/", once they match the pattern WANTED
# (or after a minute): keys typed on the desktop take a moment to arrive, a
# long one on a loaded machine.
fields_when() {  # fields_when WANTED ID...
  local wanted=$1 seen=""
  shift
  for _ in $(seq 300); do
    seen=$(for id in "$@"; do field "$id"; done | paste -sd/)
    [[ $seen =~ ^($wanted)$ ]] && break
    sleep 0.2
  done
  echo "$seen"
}

month_before=$(date +%-m) day_before=$(date +%-d)
wine zelto.exe &
pid=$!
timeout 180 wine "$fields" wait 150
desktop=$(timeout 30 xdotool search --name 'Wine desktop' | head -1)
# A click on the dialog's face makes it the active window, as for a person.
read -r x y < <(timeout 30 wine "$fields" where | tr -d '\r')
timeout 30 xdotool windowfocus "$desktop" mousemove --window "$desktop" "$x" "$y" click 1

# Today in the spinners; a year after 1999 is not in the list, which shows its first item.
month=$(field 106) day=$(field 107)
if [ "$month/$day" != "$month_before/$day_before" ]; then
  expect "today's month and day" "$(date +%-m)/$(date +%-d)" "$month/$day"
else
  expect "today's month and day" "$month_before/$day_before" "$month/$day"
fi
year=$(date +%y | sed 's/^0//')
[ "$year" -ge 93 ] && [ "$year" -le 99 ] || year=99
expect "the year" "$year" "$(field 108)"

# Encode by Enter from the Duration field, reached by Tab from Encode.
key Tab Tab Tab Tab
type 4
key Tab
type 1930
key Tab
type 30
key Return
code=$(fields_when '[0-9]{1,6}' 104)
digits=$(echo "$code" | grep -Ex '[0-9]{1,6}' || true)
expect "a code of 1 to 6 digits in the code field" "$code" "$digits"

# Empty the three fields, then Decode by its mnemonic: they come back.
key BackSpace BackSpace BackSpace shift+Tab BackSpace BackSpace BackSpace BackSpace BackSpace shift+Tab BackSpace BackSpace
expect "fields emptied" "//" "$(fields_when // 109 110 111)"
key alt+d
expect "decoded" "4/1930/30" "$(fields_when 4/1930/30 109 110 111)"

key alt+x
rc=0
timeout 180 tail --pid="$pid" -f /dev/null || { kill "$pid"; echo "FAILED zelto.exe did not end"; }
wait "$pid" || rc=$?
expect "exit code" 0 "$rc"
verdict
