#!/usr/bin/env bash
# The real zelto in a real window: Xvfb with a window manager (openbox) for the
# frame, xdotool for a user's keys and clicks. Sets the date to 15 June 95,
# decodes 134, checks the fields in the window against the golden image of the
# same decode, then closes the window with its frame's close button: exit code 0.
# Every wait gives up after a minute: a loaded machine is slow, never wrong.
#
#   window_test.sh <path to zelto> <path to window_probe> <golden after_decode.png>
set -euo pipefail
zelto=$(realpath "$1")
probe=$(realpath "$2")
golden=$(realpath "$3")
for tool in Xvfb openbox xdotool xwininfo xprop; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

# Under the sanitizers, leaks of the desktop's libraries are theirs, not ours.
export LSAN_OPTIONS="suppressions=$(dirname "$(realpath "$0")")/window_lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

work=$(mktemp -d)
pids=()
# Only what still runs as this script's child: the pid of one that has ended
# (zelto, after its close button) may by now be another program's, such as a
# test running beside this one, and pids come round again soon where pid_max
# is small.
ours() { [ "$(sed -E 's/.*\) . ([0-9]+) .*/\1/' "/proc/$1/stat" 2>/dev/null)" = "$$" ]; }
cleanup() {
  for p in "${pids[@]}"; do ours "$p" && kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "window test: $*"
  echo "zelto said: $(cat "$work/zelto.log" 2>/dev/null)"
  [ -f "$work/window.seen.png" ] && cp "$work/window.seen.png" "$PWD/window.seen.png" && echo "the window as seen: $PWD/window.seen.png"
  exit 1
}

# A display of our own: Xvfb picks a free number and writes it to fd 3.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 600); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -1 "$work/display")"
unset WAYLAND_DISPLAY
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
# The window manager is ready once it names itself on the root window.
for _ in $(seq 600); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || fail "openbox did not start"

(cd "$work" && exec "$zelto" 2>"$work/zelto.log") &
app=$!
pids+=($app)
# The window is made hidden and shown with its first frame: wait until it is
# shown and has the keyboard.
win=
for _ in $(seq 600); do
  win=$(xdotool search --onlyvisible --name '^ZELTO$' 2>/dev/null | head -1) || true
  [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || fail "no window named ZELTO appeared (windows: $(xdotool search --name ZELTO 2>&1 | tr '\n' ' '); zelto $(kill -0 $app 2>/dev/null && echo runs || echo ended))"
focused=no
for _ in $(seq 600); do
  xdotool windowactivate "$win" >/dev/null 2>&1 || true
  if [ "$(xdotool getwindowfocus 2>/dev/null)" = "$win" ]; then focused=yes; break; fi
  sleep 0.1
done
[ "$focused" = yes ] || fail "the window never got the keyboard"
click() {  # control number
  read -r x y < <("$probe" where "$1")
  xdotool mousemove --window "$win" "$x" "$y" click 1
  sleep 0.1
}

# The spinners: focus each by a click on its item, then the first item and the
# letters that step to 6, 15 and 95.
click 106; xdotool key Home; xdotool type 6
click 107; xdotool key Home; xdotool type 11111
click 108; xdotool key Home; xdotool type 9999
click 104; xdotool type --delay 30 134
click 102
# The program catches up in its own time: look until the fields show it.
shown=no
for _ in $(seq 600); do
  if (cd "$work" && "$probe" compare "$win" "$golden" 104 109 110 111 2>"$work/probe.log"); then shown=yes; break; fi
  sleep 0.1
done
[ "$shown" = yes ] || { cat "$work/probe.log"; fail "the fields do not show the decode of 134"; }

# The frame's close button is the window manager's, at the right end of its title bar.
frame=$(xwininfo -id "$win" -tree | awk '/Parent window id/ {print $4}')
fx=$(xwininfo -id "$frame" | awk '/Absolute upper-left X/ {print $4}')
fy=$(xwininfo -id "$frame" | awk '/Absolute upper-left Y/ {print $4}')
fw=$(xwininfo -id "$frame" | awk '/Width:/ {print $2}')
xdotool mousemove $((fx + fw - 10)) $((fy + 10)) click 1
for _ in $(seq 600); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && fail "zelto is still running after the close button"
code=0
wait "$app" || code=$?
[ "$code" -eq 0 ] || fail "zelto ended with exit code $code"
echo "1 passed, 0 failed"
