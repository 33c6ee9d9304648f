#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real zelto in a real window on the desktops and keyboards users have,
# and where the display fails it (Xvfb):
#
# Under twm, a window manager with none of the EWMH marks: one frame, twm's
# (ours is not painted inside it), and the About box a window of its own.
# AltGr, pressed on the right Alt key (keycode 108) as a keyboard does: on a
# German layout AltGr+Q types "@" and AltGr+E (€, which no field takes)
# nothing, and neither presses Encode; on a Polish one AltGr+X (ź) does not
# quit; on a US one right Alt is Alt, and right Alt+E presses Encode.
# A paste of 10 MB from xsel and from xclip fills the code field with what it
# takes typed.
# A damaged window module is passed over as a missing one; a lost display ends
# zelto with a line naming it and status 3; a display that is not there is
# named.
#
#   window_desktops_test.sh <path to zelto> <path to window_probe>
set -euo pipefail
zelto=$(realpath "$1")
probe=$(realpath "$2")
fail() {
  echo "window desktops test: $*"
  echo "zelto said: $(cat "$work/zelto.log" 2>/dev/null)"
  exit 1
}
source "$(dirname "$(realpath "$0")")/../support/xvfb.sh"
needs Xvfb twm xdotool xwininfo xprop xsel xclip setxkbmap
export LSAN_OPTIONS="suppressions=$(dirname "$(realpath "$0")")/window_lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export LC_ALL=C.UTF-8
passed=0

# Starts zelto with ARGS; sets $app and $win once the window is shown, with
# the pointer over it (twm's focus follows the pointer).
launch() {
  launch_window ZELTO "$zelto" "$@"
  xdotool mousemove --window "$win" 5 5
  focused() { xdotool windowfocus "$win"; [ "$(xdotool getwindowfocus)" = "$win" ]; }
  until_true focused || fail "the window never got the keyboard"
}
click() {  # control number
  read -r x y < <("$probe" where "$win" "$1")
  xdotool mousemove --window "$win" "$x" "$y" click 1
}
# What a field holds, read through the clipboard.
field() {
  click "$1"
  xdotool key End shift+Home ctrl+c
  xsel --clipboard --output
}
box() { xdotool search --onlyvisible --name "^$1\$" | head -1 | grep .; }
running() { kill -0 "$app" 2>/dev/null; }
stop() {
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
}

# --- twm --------------------------------------------------------------------
display twm
twm >"$work/twm.log" 2>&1 &
pids+=($!)
until_true "$probe" managed || fail "twm did not start"
launch
[ "$("$probe" layout "$win")" = "client 1" ] || fail "under twm the window is not the dialog's client area alone: $("$probe" layout "$win" || xwininfo -id "$win")"
parent=$(xwininfo -id "$win" -tree | awk '/Parent window id/ {print $4}')
root=$(xwininfo -root | awk '/Window id/ {print $4}')
[ "$parent" != "$root" ] || fail "twm did not frame the window"
click 113
until_true box About || fail "under twm About opened no window of its own"
xprop -id "$(box About)" WM_TRANSIENT_FOR | grep -q "$(printf '0x%x' "$win")" || fail "the About box is not transient for the dialog"
stop
passed=$((passed + 1))

# --- AltGr --------------------------------------------------------------------
setxkbmap de
launch
click 104
"$probe" hold 108 q e
xdotool type 7
typed() { [ "$(field 104)" = "@7" ]; }
until_true typed || fail "German AltGr+Q, AltGr+E, 7 left \"$(field 104)\" in the code field, not \"@7\""
! box Error || fail "German AltGr+E pressed Encode"
stop
passed=$((passed + 1))

setxkbmap pl
launch
click 104
"$probe" hold 108 x
xdotool type 7
typed() { [ "$(field 104)" = 7 ]; }
until_true typed || fail "Polish AltGr+X, 7 left \"$(field 104)\" in the code field, not \"7\""
running || fail "Polish AltGr+X (ź) ended zelto"
stop
passed=$((passed + 1))

setxkbmap us
launch
click 104
"$probe" hold 108 e
until_true box Error || fail "US right Alt+E did not press Encode"
stop
passed=$((passed + 1))

# --- A paste of 10 MB ----------------------------------------------------------
head -c 10485760 /dev/urandom | tr -dc 0-9 | head -c 10000000 >"$work/big.txt"
launch
click 104
xdotool type "$(head -c 60 "$work/big.txt")"
read_typed() { takes=$(field 104) && [ -n "$takes" ]; }
until_true read_typed || fail "typing left the code field empty"
for tool in xsel xclip; do
  click 104
  xdotool key BackSpace
  if [ $tool = xsel ]; then xsel --clipboard --input <"$work/big.txt"; else xclip -i -selection clipboard "$work/big.txt"; fi
  xdotool key ctrl+v
  pasted() { [ "$(field 104)" = "$takes" ]; }
  until_true pasted || fail "a paste of 10 MB from $tool left \"$(field 104)\" in the code field, not \"$takes\" as typed"
done
stop
passed=$((passed + 1))

# --- Faults -------------------------------------------------------------------
# A module cut short: passed over, so --window names it and exits 2, and
# otherwise the terminal is tried (which, with no terminal here, says so).
mkdir "$work/cut"
cp "$zelto" "$work/cut/zelto"
head -c 100000 "$(dirname "$zelto")/zelto-window.so" >"$work/cut/zelto-window.so"
code=0
"$work/cut/zelto" --window </dev/null >/dev/null 2>"$work/zelto.log" || code=$?
[ "$code" -eq 2 ] && grep -q "zelto-window.so is damaged (cut short)" "$work/zelto.log" ||
  fail "with a module cut short, --window ended with $code"
code=0
"$work/cut/zelto" </dev/null >/dev/null 2>"$work/zelto.log" || code=$?
[ "$code" -eq 2 ] && grep -q "must be a terminal" "$work/zelto.log" ||
  fail "with a module cut short, zelto ended with $code instead of trying the terminal"
passed=$((passed + 1))

# The display goes away under the window.
display lost
lost=$DISPLAY
launch
kill "$xvfb"
code=0
until_true eval '! running' || fail "zelto still runs after its display went away"
wait "$app" || code=$?
[ "$code" -eq 3 ] || fail "zelto ended with $code when its display went away"
grep -qx "zelto: lost the display $lost" "$work/zelto.log" || fail "the lost display is not named"
# A display that is not there is named. Not the one just lost: a private
# server started meanwhile (-displayfd takes the lowest free number) may have it.
wait "$xvfb" || true
for n in $(seq 900 999); do
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { dead=:$n; break; }
done
code=0
DISPLAY=$dead "$zelto" --window </dev/null >/dev/null 2>"$work/zelto.log" || code=$?
[ "$code" -eq 2 ] && grep -qx "zelto: cannot open a window: cannot reach the display $dead" "$work/zelto.log" ||
  fail "on a display that is not there zelto ended with $code"
passed=$((passed + 1))

echo "$passed passed, 0 failed"
