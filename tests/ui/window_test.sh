#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real zelto in a real window: Xvfb, with a window manager (openbox) and
# without, xdotool for a user's keys and clicks, xsel for the clipboard, xprop
# for what the window tells the desktop.
#
# Under openbox: the desktop's title bar is the only one (the window shows the
# dialog's client area), the size is fixed (min = max); Exit pressed and slid
# off does nothing; the Month set with the wheel, the code pasted from the
# clipboard, the date set to 15 June 95 and decoded, the fields compared with the
# golden image of the same decode, About opened as a window of its own
# (transient for the dialog) and closed, the Channel copied back to the
# clipboard (Ctrl+C copies, it does not close), the code double-clicked into
# the primary selection, then the frame's close button:
# exit code 0; a second run closed by the desktop's own system menu (Alt+Space, Close).
# Without a window manager, at --scale=2: the painted frame, twice the size;
# dragging its caption moves the window, the system menu's Close ends with 0;
# at --scale 8 the top-left stays on the screen; Xft.dpi 192 makes the scale 2.
# Nothing sleeps for a fixed time: every wait is for a condition, and gives up
# after a minute (a loaded machine is slow, never wrong).
#
#   window_test.sh <path to zelto> <path to window_probe> <golden after_decode.png>
set -euo pipefail
zelto=$(realpath "$1")
probe=$(realpath "$2")
golden=$(realpath "$3")

# Under the sanitizers, leaks of the desktop's libraries are theirs, not ours.
export LSAN_OPTIONS="suppressions=$(dirname "$(realpath "$0")")/window_lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

fail() {
  echo "window test: $*"
  echo "zelto said: $(cat "$work/zelto.log" 2>/dev/null)"
  [ -f "$work/window.seen.png" ] && cp "$work/window.seen.png" "$PWD/window.seen.png" && echo "the window as seen: $PWD/window.seen.png"
  exit 1
}
source "$(dirname "$(realpath "$0")")/../support/xvfb.sh"
source "$(dirname "$(realpath "$0")")/../support/openbox_ready.sh"
needs Xvfb openbox xdotool xwininfo xprop xsel

# Starts zelto with ARGS; sets $app and $win once the window is shown and has the keyboard.
launch() {
  # The window is made hidden and shown with its first frame.
  launch_window ZELTO "$zelto" "$@"
  focused() { xdotool windowactivate "$win"; [ "$(xdotool getwindowfocus)" = "$win" ]; }
  until_true focused || fail "the window never got the keyboard"
}
ended() {  # the exit code zelto must end with
  until_true eval '! kill -0 "$app"' || fail "zelto is still running after $2"
  local code=0
  wait "$app" || code=$?
  [ "$code" -eq "$1" ] || fail "zelto ended with exit code $code after $2"
}
click() {  # control number
  read -r x y < <("$probe" where "$win" "$1")
  xdotool mousemove --window "$win" "$x" "$y" click 1
}
passed=0

# --- Under a window manager ---------------------------------------------------
display wm
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
# The window manager is ready once it has finished starting.
until_true openbox_ready || fail "openbox did not start"

printf 134 | xsel --clipboard --input
launch
[ "$("$probe" layout "$win")" = "client 1" ] || fail "the window is not the dialog's client area alone: $("$probe" layout "$win" || xwininfo -id "$win")"
hints=$(xprop -id "$win" WM_NORMAL_HINTS)
grep -q 'minimum size: 272 by 244' <<<"$hints" && grep -q 'maximum size: 272 by 244' <<<"$hints" ||
  fail "the size is not fixed at the dialog's: $hints"
passed=$((passed + 1))

# Exit pressed, then the pointer slides off it and the button is released
# there: nothing happens.
read -r x y < <("$probe" where "$win" 103)
xdotool mousemove --window "$win" "$x" "$y" mousedown 1 mousemove --window "$win" "$((x + 80))" "$((y + 60))" mouseup 1
passed=$((passed + 1))

# The spinners: focus each by a click on its item, then the first item and the
# wheel (six notches towards the user) or the letters that step to 6, 15 and
# 95. The code comes from the clipboard.
click 106; xdotool key Home; xdotool click --repeat 6 5
click 107; xdotool key Home; xdotool type 11111
click 108; xdotool key Home; xdotool type 9999
click 104; xdotool key ctrl+v
click 102
decoded() { (cd "$work" && "$probe" compare "$win" "$golden" 104 109 110 111 2>"$work/probe.log"); }
until_true decoded || { cat "$work/probe.log"; fail "the fields do not show the decode of 134"; }
passed=$((passed + 1))

# About opens a window of its own, transient for the dialog, and Enter on its
# button closes it.
click 113
about_shown() { about=$(xdotool search --onlyvisible --name '^About$' | head -1) && [ -n "$about" ]; }
until_true about_shown || fail "About opened no window of its own"
about_shown
xprop -id "$about" WM_TRANSIENT_FOR | grep -q "$(printf '0x%x' "$win")" ||
  fail "the About box is not transient for the dialog: $(xprop -id "$about" WM_TRANSIENT_FOR)"
about_focused() { [ "$(xdotool getwindowfocus)" = "$about" ]; }
until_true about_focused || fail "the About box does not have the keyboard"
xdotool key Return
about_gone() { ! xdotool search --onlyvisible --name '^About$' | grep -q .; }
until_true about_gone || fail "Enter did not close the About box"
passed=$((passed + 1))

# Ctrl+C copies the Channel field's text (and the program goes on).
click 109; xdotool key End shift+Home ctrl+c
copied() { [ "$(xsel --clipboard --output)" = 4 ]; }
until_true copied || fail "the clipboard holds \"$(xsel --clipboard --output)\", not the Channel's 4"
kill -0 "$app" 2>/dev/null || fail "Ctrl+C ended zelto"
passed=$((passed + 1))

# A double click selects the code, which becomes the primary selection.
read -r x y < <("$probe" where "$win" 104)
xdotool mousemove --window "$win" "$x" "$y" click --repeat 2 --delay 60 1
selected() { [ "$(xsel --primary --output)" = 134 ]; }
until_true selected || fail "the primary selection holds \"$(xsel --primary --output)\", not the code's 134"
passed=$((passed + 1))

# The frame's close button is the window manager's, at the right end of its title bar.
frame=$(xwininfo -id "$win" -tree | awk '/Parent window id/ {print $4}')
fx=$(xwininfo -id "$frame" | awk '/Absolute upper-left X/ {print $4}')
fy=$(xwininfo -id "$frame" | awk '/Absolute upper-left Y/ {print $4}')
fw=$(xwininfo -id "$frame" | awk '/Width:/ {print $2}')
xdotool mousemove $((fx + fw - 10)) $((fy + 10)) click 1
ended 0 "the frame's close button"
passed=$((passed + 1))

# Alt+Space is the desktop's system menu here (openbox's own), and its Close
# ends zelto with 0 too.
launch
# openbox's menu is a nameless window of its own on the root, made when first shown.
# It is open once such a window is on the screen: one merely made would let the
# next key go to zelto.
windows() { xwininfo -root -children | awk '/^ +0x/ && !/ 1x1\+/ {print $1}'; }
before=$(windows)
xdotool key alt+space
menu_open() {
  local w
  for w in $(windows | grep -vxF -e "$before"); do
    xwininfo -id "$w" | grep -q 'Map State: IsViewable' && return 0
  done
  return 1
}
until_true menu_open || fail "Alt+Space opened no menu"
xdotool key c
ended 0 "the desktop's system menu's Close"
passed=$((passed + 1))

# --- Without a window manager -------------------------------------------------
display bare
launch --scale=2
[ "$("$probe" layout "$win")" = "framed 2" ] || fail "--scale=2 without a window manager: $("$probe" layout "$win" || xwininfo -id "$win")"
passed=$((passed + 1))

# Dragging the painted caption moves the window.
left() { xwininfo -id "$win" | awk '/Absolute upper-left X/ {print $4}'; }
before=$(left)
xdotool mousemove --window "$win" 200 20 mousedown 1 mousemove_relative 30 0 mousemove_relative 10 0 mouseup 1
moved() { [ "$(left)" -eq $((before + 40)) ]; }
until_true moved || fail "dragging the caption moved the window from x $before to $(left), not by 40"
passed=$((passed + 1))

# The system-menu box opens the menu, whose Close ends zelto with 0.
xdotool mousemove --window "$win" 20 20 click 1 key c
ended 0 "the system menu's Close"
passed=$((passed + 1))

# Eight times larger than the screen: the top-left corner (caption, system menu) is on it.
launch --scale 8
corner=$(xwininfo -id "$win" | awk '/Absolute upper-left/ {printf "%s ", $4}')
[ "$corner" = "0 0 " ] || fail "at --scale 8 the window's top-left is at $corner, off the screen"
kill "$app"
passed=$((passed + 1))

# Without --scale the screen's density says: Xft.dpi 192 is twice the size.
display dense 1280x1024
xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$(printf 'Xft.dpi:\t192')"
launch
[ "$("$probe" layout "$win")" = "framed 2" ] || fail "at Xft.dpi 192 the window is $("$probe" layout "$win" || xwininfo -id "$win")"
kill "$app"
passed=$((passed + 1))

echo "$passed passed, 0 failed"
