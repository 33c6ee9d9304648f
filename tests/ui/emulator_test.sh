#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real binary in real terminal emulators on a private Xvfb: Debian's xterm
# with its default resources and rxvt-unicode, each given key presses through
# the X server (xdotool key without --window goes through XTEST; emulators
# ignore events sent to a window). Alt+letters, Alt+F4 (in the About box and in
# the dialog), F6 and Shift+F6, judged by the exit code and by what the program
# asked the emulator to show: its output is recorded (script) and replayed into
# a tmux pane of the same size, which is read back.
#
#   emulator_test.sh <path to zelto> <path to zelto-cli>
set -uo pipefail

bin=$(realpath "$1")
cli=$(realpath "$2")
for tool in Xvfb xdotool xterm urxvt tmux script; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed: scripts/deps native installs it"; exit 1; }
done

work=$(mktemp -d)
socket="zelto-emulators-$$"
tm() { tmux -L "$socket" -f /dev/null "$@"; }
emulator=""
cleanup() {
  [ -n "$emulator" ] && kill "$emulator" 2>/dev/null
  tm kill-server 2>/dev/null
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "$current: $*; the screen shows:"
  printf '%s\n' "$shown"
  exit 1
}

# Waits up to a minute for a command to succeed: a loaded machine is slow, never
# wrong.
until_true() {
  local deadline=$((SECONDS + 60))
  until eval "$1"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
}

# -noreset: a server that resets when its last client leaves (one emulator
# ended, the next not yet connected) refuses the next one that connects meanwhile.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
until_true '[ -s "$work/display" ]' || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -1 "$work/display")"
unset WAYLAND_DISPLAY TMUX
export LC_ALL=C.UTF-8  # xterm then sends an eighth-bit Meta UTF-8-encoded

current=""
shown=""
tm new-session -d -s hold "exec sleep 3600"  # keeps the server up between replays
# What the emulator shows now, as the program drew it. Each replay signals a
# channel of its own: a signal left by one that was given up on would end the
# next one's wait before its output is in.
replays=0
screen() {
  replays=$((replays + 1))
  tm kill-session -t replay 2>/dev/null
  tm new-session -d -s replay -x 80 -y 24 "cat '$work/out'; tmux -L $socket wait-for -S replayed$replays; exec sleep 600"
  timeout 60 tmux -L "$socket" wait-for "replayed$replays" || { shown=""; return 1; }
  shown=$(tm capture-pane -p -t replay)
}
# Waits until the screen matches an extended regular expression (or, with !,
# no longer does).
wait_screen() {
  local negate=""
  [ "$1" = "!" ] && { negate=1; shift; }
  pattern=$1
  if [ -n "$negate" ]; then
    until_true 'screen && ! grep -Eq -- "$pattern" <<<"$shown"'
  else
    until_true 'screen && grep -Eq -- "$pattern" <<<"$shown"'
  fi || fail "timed out waiting for ${negate:+no }/$1/"
}

# Starts the program in the emulator (80 x 24) and gives the emulator the
# keyboard focus.
start() {
  current=$1
  rm -f "$work/out" "$work/rc"
  local run
  run="script -qfec $(printf %q "$bin --terminal") $(printf %q "$work/out"); echo \$? >$(printf %q "$work/rc")"
  case $1 in
    xterm) xterm -geometry 80x24 -e sh -c "$run" 2>"$work/emulator.log" & ;;
    urxvt) urxvt -geometry 80x24 -e sh -c "$run" 2>"$work/emulator.log" & ;;
  esac
  emulator=$!
  window=""
  until_true 'window=$(xdotool search --pid "$emulator" 2>/dev/null | head -1); [ -n "$window" ]' ||
    fail "no window ($1 $(kill -0 "$emulator" 2>/dev/null && echo runs || echo ended): $(cat "$work/emulator.log"))"
  until_true 'xdotool windowfocus --sync "$window" 2>/dev/null' || fail "cannot focus the window"
  wait_screen 'Tab Next'
}
key() { xdotool key --delay 30 "$@"; }
# Turns the wheel (button 4 away from the user, 5 towards) over the cell where
# TEXT first shows on the screen, plus COLUMNS.
wheel_at() {
  local text=$1 columns=$2 button=$3 row column
  row=$(grep -n -m1 -F -- "$text" <<<"$shown" | cut -d: -f1)
  column=$(grep -m1 -F -- "$text" <<<"$shown" | awk -v t="$text" '{ print index($0, t) - 1 }')
  eval "$(xdotool getwindowgeometry --shell "$window")"
  local cw=$((WIDTH / 80)) ch=$((HEIGHT / 24))
  xdotool mousemove --window "$window" $(((column + columns) * cw + cw / 2)) $(((row - 1) * ch + ch / 2))
  xdotool click "$button"
}
# Waits for the program's exit code and checks it.
ended_with() {
  until_true '[ -s "$work/rc" ]' || fail "the program did not end"
  local rc
  rc=$(cat "$work/rc")
  [ "$rc" = "$1" ] || fail "ended with $rc, not $1"
  wait "$emulator" 2>/dev/null
  emulator=""
}

month=$(date +%m)
day=$((10#$(date +%d)))
for current in ${EMULATORS:-xterm urxvt}; do
  # Alt+D decodes the typed code, Alt+E encodes the fields back (the Year list
  # shows 99 after 1999), Alt+X ends the program.
  start "$current"
  key Tab Tab Tab 1 3 4 alt+d
  read -r ch st du < <("$cli" decode 134 "1999-$month")
  wait_screen "Ch: *\[$ch +\].*Start: *\[$st +\].*Duration: *\[$du +\]"
  key alt+e
  code=$("$cli" encode "1999-$month-$(printf %02d "$day")" "$ch" "$st" "$du")
  wait_screen "Rec\. Code: *\[$code +\]"
  key alt+x
  ended_with 0

  # The wheel steps the Month spinner under the pointer (one item a step; the
  # list runs from 12 down to 1). F6 reaches the Month list (Up/Down change
  # it), Shift+F6 goes back to the code field; Tab on to About, whose box
  # Alt+F4 closes, then the dialog.
  start "$current"
  m=$((10#$month))
  if ((m == 1)); then button=4 next=2; else button=5 next=$((m - 1)); fi
  wheel_at "Month:" 11 "$button"
  wait_screen "Month: +$next +"
  key F6 F6 F6 F6
  wait_screen 'Tab Next +F6 Lists +Up/Down Change'
  key shift+F6
  wait_screen '!' 'Up/Down'
  key Tab Tab Tab Tab Return
  wait_screen 'not stupid enough'
  key alt+F4
  wait_screen '!' 'not stupid enough'
  key alt+F4
  ended_with 0
done
echo "xterm ($(xterm -version)) and rxvt-unicode: Alt+D, Alt+E, Alt+X, the wheel on a spinner, F6, Shift+F6, Alt+F4 in the About box and the dialog"
