#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renews the README's pictures of the window: the dialog after decoding 134 for
# 15 June 1995, on a private Xvfb without a window manager (window.png, the
# painted frame) and under openbox (window_wm.png, the desktop's frame), and the
# system menu open (window_menu.png).
#
#   ui/screenshots.sh BUILD_DIR OUT_DIR        (needs Xvfb, openbox, xdotool)
set -euo pipefail
zelto=$(realpath "$1/ui/zelto")
probe=$(realpath "$1/tests/ui/window_probe")
out=$(realpath "$2")
work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"' EXIT
until_true() {
  for _ in $(seq 600); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
  echo "screenshots: gave up waiting for $*" >&2
  exit 1
}

display() {
  exec 3>"$work/display.$1"
  Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  pids+=($!)
  until_true test -s "$work/display.$1"
  export DISPLAY=":$(head -1 "$work/display.$1")"
  unset WAYLAND_DISPLAY
}
# The decode of 134 for 15 June 95, as a user does it; leaves $win and $app.
decoded() {
  "$zelto" --window --scale 1 2>/dev/null &
  app=$!
  pids+=($app)
  shown() { win=$(xdotool search --onlyvisible --name '^ZELTO$' | head -1) && [ -n "$win" ]; }
  until_true shown
  shown
  focused() { xdotool windowactivate "$win"; [ "$(xdotool getwindowfocus)" = "$win" ]; }
  until_true focused
  click() { read -r x y < <("$probe" where "$win" "$1"); xdotool mousemove --window "$win" "$x" "$y" click 1; }
  # F6 from Encode reaches the spinners, as the README's key table tells.
  xdotool key F6 F6 F6 F6 Home; xdotool type 6
  xdotool key F6 Home; xdotool type 11111
  xdotool key F6 Home; xdotool type 9999
  click 104; xdotool type 134
  click 102
  # Settled once the fields are as the golden image of the same decode has them.
  until_true "$probe" compare "$win" "$(dirname "$0")/../tests/ui/golden/after_decode.png" 104 109 110 111
  xdotool mousemove 0 0  # no pointer over the picture
}

display bare
decoded
"$probe" shot "$win" "$out/window.png"
xdotool mousemove --window "$win" 12 12 click 1 mousemove --window "$win" 40 52
sleep 0.5  # the menu is drawn and the pointer's item highlighted; nothing to wait on from outside
"$probe" shot "$win" "$out/window_menu.png"
kill "$app"

display wm
openbox >/dev/null 2>&1 &
pids+=($!)
# shellcheck source=../tests/support/openbox_ready.sh
. "$(dirname "$(realpath "$0")")/../tests/support/openbox_ready.sh"
until_true openbox_ready
decoded
frame=$(xwininfo -id "$win" -tree | awk '/Parent window id/ {print $4}')
"$probe" shot "$frame" "$out/window_wm.png"
kill "$app"
echo "renewed: $out/window.png, $out/window_menu.png, $out/window_wm.png"
