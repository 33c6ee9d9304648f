#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The desktop window on the accessibility bus, as a screen reader reads it: a
# D-Bus session of its own (dbus-run-session) with the accessibility bus
# (at-spi-bus-launcher), a private Xvfb with openbox, zelto in a window, and
# accessibility_probe.py asking through pyatspi. zelto must end with 0 (the
# probe presses Exit) and say nothing. Then zelto --terminal in tmux, with the
# display and the bus there: it maps none of the window's libraries.
#
#   accessibility_test.sh <path to zelto>
set -euo pipefail
zelto=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
launcher=/usr/libexec/at-spi-bus-launcher
command -v dbus-run-session >/dev/null || { echo "dbus-run-session is not installed: scripts/deps native installs it"; exit 1; }

# The rest runs in a session bus of its own, which ends with it.
if [ -z "${ZELTO_A11Y_SESSION:-}" ]; then
  exec env ZELTO_A11Y_SESSION=1 dbus-run-session -- bash "$0" "$@" 2> >(grep -v 'Failed to set fd limit' >&2)
fi
fail() {
  echo "accessibility test: $*"
  echo "zelto said: $(cat "$work/zelto.log" 2>/dev/null)"
  exit 1
}
source "$here/../support/xvfb.sh"
source "$here/../support/openbox_ready.sh"
needs Xvfb openbox xdotool xwininfo xprop tmux dbus-send "$launcher"
# Debian's Python, whatever python3 comes first on PATH.
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || fail "pyatspi is not installed: scripts/deps native installs it"
tm() { tmux -L "zelto-a11y-$$" -f /dev/null "$@"; }
tm_cleanup() { tm kill-server 2>/dev/null || true; cleanup; }
trap tm_cleanup EXIT
# print_suppressions=0: LeakSanitizer's count of suppressed leaks is not zelto's own output.
export LSAN_OPTIONS="suppressions=$here/window_lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
unset NO_AT_BRIDGE AT_SPI_BUS_ADDRESS WAYLAND_DISPLAY

# The accessibility bus's socket goes into the runtime folder (else one in
# ~/.cache that every session of the user shares): ours alone.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
"$launcher" --launch-immediately >"$work/launcher.log" 2>&1 &
pids+=($!)
# Asked only once it is there: asked before, D-Bus would start another.
named() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus | grep -q 'boolean true'
}
until_true named || fail "the accessibility bus did not start: $(cat "$work/launcher.log")"
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress | grep -q "$XDG_RUNTIME_DIR" ||
  fail "the accessibility bus is not ours"
display a11y
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
until_true openbox_ready || fail "openbox did not start"

launch_window ZELTO "$zelto" --window
focused() { xdotool windowactivate "$win"; [ "$(xdotool getwindowfocus)" = "$win" ]; }
until_true focused || fail "the window never got the keyboard"

/usr/bin/python3 "$here/accessibility_probe.py" "$win" || fail "the probe failed"
until_true eval '! kill -0 "$app"' || fail "zelto is still running after Exit's action"
code=0
wait "$app" || code=$?
[ "$code" -eq 0 ] || fail "zelto ended with exit code $code after Exit's action"
[ ! -s "$work/zelto.log" ] || fail "zelto wrote to stderr"
echo "ok: zelto ended with 0"

unset TMUX
tm new-session -d -x 80 -y 24 -e TERM=screen "exec $zelto --terminal"
drawn() { tm capture-pane -p | grep -q 'Rec\. Code:'; }
until_true drawn || fail "zelto --terminal drew no dialog: $(tm capture-pane -p)"
pid=$(tm display-message -p '#{pane_pid}')
mapped=$(grep -Eo '[^/]*(libatk|libSDL|zelto-window)[^/]*$' "/proc/$pid/maps" | sort -u || true)
[ -z "$mapped" ] || fail "zelto --terminal mapped the window's libraries: $mapped"
echo "ok: zelto --terminal maps none of the window's libraries"
