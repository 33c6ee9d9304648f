#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real zelto on a Wayland compositor (sway, headless) and beside one:
# where Wayland is the only display the dialog floats at its own fixed size
# (sway tiles a window that does not ask for one) and a box is the dialog's
# child (the window demo opens one at once, without a key pressed); where
# DISPLAY names a working X server too, the window opens there; a compositor
# without a seat (weston, headless), on which SDL 2.26 dies of SIGSEGV, is
# passed over as a missing display is; when the compositor goes away, zelto
# ends with a line naming its display and status 3.
#
#   window_wayland_test.sh <path to zelto> <path to window_demo>
set -euo pipefail
zelto=$(realpath "$1")
demo=$(realpath "$2")
fail() {
  echo "window wayland test: $*"
  echo "it said: $(grep -v '^\[' "$work/app.log" 2>/dev/null | tail -5)"
  exit 1
}
source "$(dirname "$(realpath "$0")")/../support/xvfb.sh"
needs sway swaymsg weston jq Xvfb xdotool setpriv
export LSAN_OPTIONS="suppressions=$(dirname "$(realpath "$0")")/window_lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
passed=0

# sway will not run as root: as root it runs as nobody, in a runtime folder of its own.
runtime=$(mktemp -d)
pids_cleanup() { rm -rf "$runtime"; cleanup; }
trap pids_cleanup EXIT
chmod 700 "$runtime"
as=()
if [ "$(id -u)" -eq 0 ]; then
  chown 65534:65534 "$runtime"
  as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
printf 'xwayland disable\n' >"$runtime/config"
(cd "$runtime" && exec env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
  WLR_RENDERER=pixman "${as[@]}" sway -c "$runtime/config" </dev/null >"$work/sway.log" 2>&1) &
sway=$!
pids+=($sway)
sway_ready() { ls "$runtime"/sway-ipc.*.sock && [ -S "$runtime/wayland-1" ]; }
until_true sway_ready || fail "sway did not start: $(tail -3 "$work/sway.log")"
export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=wayland-1
SWAYSOCK=$(ls "$runtime"/sway-ipc.*.sock)
export SWAYSOCK
unset DISPLAY
# The sway window named $1, as JSON.
node() { swaymsg -t get_tree -r | jq -ce --arg name "$1" '.. | objects | select(.name? == $name and .app_id? != null)'; }
start() {  # PROGRAM ARGS...: run with the client's side of the protocol logged
  (cd "$work" && WAYLAND_DEBUG=client exec "$@" 2>"$work/app.log") &
  app=$!
  pids+=($app)
}
stop() {
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
}
# The id of the xdg_toplevel titled $1 in the protocol log (Debian 13's
# libwayland writes it xdg_toplevel#N, Debian 12's xdg_toplevel@N).
toplevel() { grep -o "xdg_toplevel[@#][0-9]*\.set_title(\"$1\")" "$work/app.log" | head -1 | cut -d. -f1; }

# Wayland alone: the dialog floats, at the dialog's size, which it fixes.
start "$zelto" --window
until_true node ZELTO || fail "no window named ZELTO appeared on sway"
[ "$(node ZELTO | jq -r '.type')" = floating_con ] || fail "sway tiles the dialog: $(node ZELTO)"
[ "$(node ZELTO | jq -r '"\(.geometry.width)x\(.geometry.height)"')" = 272x244 ] ||
  fail "the dialog is not 272 by 244 on sway: $(node ZELTO)"
main=$(toplevel ZELTO)
grep -q "$main\.set_min_size(272, 244)" "$work/app.log" && grep -q "$main\.set_max_size(272, 244)" "$work/app.log" ||
  fail "the dialog does not fix its size"
stop
passed=$((passed + 1))

# A box is the dialog's child.
start "$demo"
until_true node Greeting || fail "the demo's box did not appear on sway"
[ "$(node Greeting | jq -r '.type')" = floating_con ] || fail "sway tiles the box: $(node Greeting)"
grep -q "$(toplevel Greeting)\.set_parent($(toplevel 'Window demo'))" "$work/app.log" ||
  fail "the box is not the dialog's child"
stop
passed=$((passed + 1))

# Beside a working X server, the window opens there, and not on sway.
display beside
export WAYLAND_DISPLAY=wayland-1
start "$zelto" --window
on_x() { xdotool search --onlyvisible --name '^ZELTO$'; }
until_true on_x || fail "with DISPLAY and WAYLAND_DISPLAY, no window opened on the X server"
! node ZELTO >/dev/null || fail "with DISPLAY and WAYLAND_DISPLAY, the window opened on sway"
stop
unset DISPLAY
passed=$((passed + 1))

# A compositor without a seat: the terminal is tried, as without a display.
(cd "$runtime" && XDG_RUNTIME_DIR="$runtime" exec weston --backend=headless-backend.so --socket=seatless \
  --no-config </dev/null >"$work/weston.log" 2>&1) &
pids+=($!)
until_true test -S "$runtime/seatless" || fail "weston did not start: $(tail -3 "$work/weston.log")"
export WAYLAND_DISPLAY=seatless
code=0
"$zelto" --window </dev/null >/dev/null 2>"$work/app.log" || code=$?
[ "$code" -eq 2 ] && grep -qx "zelto: cannot open a window: cannot reach the Wayland display seatless (it has no seat)" "$work/app.log" ||
  fail "on a compositor without a seat, --window ended with $code"
code=0
"$zelto" </dev/null >/dev/null 2>"$work/app.log" || code=$?
[ "$code" -eq 2 ] && grep -q "must be a terminal" "$work/app.log" ||
  fail "on a compositor without a seat, zelto ended with $code instead of trying the terminal"
passed=$((passed + 1))

# The compositor goes away under the window.
export WAYLAND_DISPLAY=wayland-1
start "$zelto" --window
until_true node ZELTO || fail "no window named ZELTO appeared on sway"
kill "$sway"
until_true eval '! kill -0 "$app"' || fail "zelto still runs after sway went away"
code=0
wait "$app" || code=$?
[ "$code" -eq 3 ] && grep -qx "zelto: lost the display wayland-1" "$work/app.log" ||
  fail "zelto ended with $code when sway went away"
passed=$((passed + 1))

echo "$passed passed, 0 failed"
