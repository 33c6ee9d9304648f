#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real binary in a real terminal: tmux gives it an 80x24 pane with a shell.
# Type a code, press Decode, read the three fields off the screen, quit, and find
# the shell's terminal as it was. Then what a terminal may throw at it: a
# bracketed paste and Alt+F4 under TERM=screen, the key line, a long paste (one
# bell), the exact fit and 1 x 1, SIGUSR1, stopping and continuing, TERM=dumb,
# and the pane dying under a parent that ignores SIGHUP.
#
#   terminal_test.sh <path to zelto>
# Every wait is for a condition, for a minute at most: a loaded machine is slow,
# never wrong. Panes are read into a variable before grep -q, which may stop
# reading early and so fail the pipe under pipefail.
set -uo pipefail

bin=$(realpath "$1")
unset DISPLAY WAYLAND_DISPLAY  # with a display zelto would open a window, not use the terminal
# The tmux server passes its environment on to the program.
export LSAN_OPTIONS="suppressions=$(dirname "$(realpath "$0")")/terminal_lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
source "$(dirname "$(realpath "$0")")/../support/tmux.sh"

# Code 134 decodes by the month alone (the day and, below 1000, the year take no
# part), and the dialog starts on today's month.
expected=(
  "" "2 1600 30" "2 1530 30" "1 1600 30" "1 1530 30" "4 1430 30" "4 1930 30"
  "3 1430 30" "3 1930 30" "4 1730 30" "4 1830 30" "3 1730 30" "3 1830 30"
)
month=$((10#$(date +%m)))

tm new-session -d -s zelto -x 80 -y 24 -e LC_ALL=C.UTF-8 -e TERM=screen \
  "bash --norc --noprofile" || exit 1
wait_for '[$#] *$'
before=$(modes) || { echo "$before"; exit 1; }

# tmux sets TERM itself: the program gets its own on the command line.
tm send-keys -t zelto "TERM=screen $bin --terminal; echo \"exit code \$?\"" Enter
wait_for 'Rec\. Code:'
wait_for 'Duration:'

# Encode has the focus: Tab three times to the code field, type, then back to
# Decode (Shift+Tab twice) and press it.
tm send-keys -t zelto Tab Tab Tab
tm send-keys -t zelto -l 134
tm send-keys -t zelto BTab BTab Enter
wait_for 'Ch:[^0-9]*[0-9]+.*Start:[^0-9]*[0-9]+.*Duration:[^0-9]*[0-9]+'
fields=$(grep -E 'Ch:' <<<"$pane" |
  sed -E 's/.*Ch:[^0-9]*([0-9]+).*Start:[^0-9]*([0-9]+).*Duration:[^0-9]*([0-9]+).*/\1 \2 \3/')
if [ "$((10#$(date +%m)))" != "$month" ]; then
  echo "the month changed during the test: skipped"
  exit 77
fi
if [ "$fields" != "${expected[$month]}" ]; then
  echo "decoded '$fields', expected '${expected[$month]}' for month $month; the pane shows:"
  echo "$pane"
  exit 1
fi

# Decode keeps the focus: Tab to Exit and press it.
tm send-keys -t zelto Tab Enter
wait_for '^exit code [0-9]+'
code=$(grep -Eo '^exit code [0-9]+' <<<"$pane" | grep -Eo '[0-9]+$')
if [ "$code" != 0 ]; then
  echo "zelto ended with $code; the pane shows:"
  echo "$pane"
  exit 1
fi
if grep -q 'Rec\. Code:' <<<"$pane"; then
  echo "the dialog is still on the screen after the program ended:"
  echo "$pane"
  exit 1
fi

after=$(modes) || { echo "$after"; exit 1; }
if [ "$before" != "$after" ]; then
  echo "terminal modes before: '$before', after: '$after'"
  exit 1
fi
# Runs the program at the shell's prompt; `run ENV...`.
# The last run's exit line goes first, so that exit_code cannot read it again.
run() {
  tm send-keys -t zelto clear Enter
  wait_for ! '^exit code [0-9]+'
  tm send-keys -t zelto "$* $bin --terminal; echo \"exit code \$?\"" Enter
}
exit_code() {  # sets $code (and $pane)
  wait_for '^exit code [0-9]+'
  code=$(grep -Eo '^exit code [0-9]+' <<<"$pane" | grep -Eo '[0-9]+$' | tail -1)
}

# A bracketed paste into the code field is text: its control characters and
# escape sequences type nothing, its Enter presses nothing. Alt+F4 closes.
run TERM=screen
wait_for 'Duration:'
tm send-keys -t zelto Tab Tab Tab
tm set-buffer -b zelto-paste $'1\e[1;5D3\e]0;title\a4\r'
tm paste-buffer -p -d -b zelto-paste -t zelto
wait_for 'Rec\. Code: *\[134 '
tm send-keys -t zelto M-F4
exit_code
[ "$code" = 0 ] || fail "Alt+F4 under TERM=screen ended with $code"

# The key line, below the dialog's frame: the dialog's own mnemonics while a
# button has the focus, as letters alone, which work there; Up/Down once F6
# reaches a spinner, with the letters alone on a button as the way that works
# where the terminal keeps Alt (Alt+E/D/X does not fit 80 columns then).
run
wait_for '^ *Tab Next  F6 Lists  E Encode  D Decode  X Exit  Alt\+F4 Close *$'
grep -B1 'Tab Next' <<<"$pane" | head -1 | grep -Eq '╚(═)*╝' || fail "the key line is not right below the dialog"
tm send-keys -t zelto F6 F6 F6 F6
wait_for '^ *Tab Next  F6 Lists  Up/Down Change  E/D/X on a button  Alt\+F4 Close *$'
tm send-keys -t zelto M-F4
exit_code
[ "$code" = 0 ] || fail "Alt+F4 ended with $code"

# Input refused in a burst rings the bell once: a long paste into a full field.
typescript=$(mktemp)
trap 'tm kill-server 2>/dev/null; rm -f "$typescript"' EXIT
tm send-keys -t zelto "clear; script -qf -c \"$bin --terminal\" $typescript; echo \"exit code \$?\"" Enter
wait_for 'Duration:'
tm send-keys -t zelto Tab Tab Tab
tm set-buffer -b zelto-paste "$(printf '%*s' 10000 '' | tr ' ' 7)"
tm paste-buffer -p -d -b zelto-paste -t zelto
wait_for 'Rec\. Code: *\[7777'
# The bell rings once the refused input has gone quiet.
for _ in $(seq 600); do grep -q $'\a' "$typescript" && break; sleep 0.1; done
tm send-keys -t zelto M-F4
exit_code
bells=$(tr -cd '\a' <"$typescript" | wc -c)
# One burst, one bell; a loaded machine may split the paste's arrival in two or
# three bursts, but never into thousands of bells.
((bells >= 1 && bells <= 3)) || fail "a refused paste rang the bell $bells times"

# At an exact fit the dialog's bottom-right corner is drawn (the screen's last
# cell); in a 1 x 1 terminal the too-small notice shows, cut to its first cell.
run
wait_for 'Duration:'
tm resize-window -t zelto -x 63 -y 21
wait_for "^╚$(printf '═%.0s' $(seq 61))╝\$"
tm resize-window -t zelto -x 1 -y 1
wait_for '^T$'
tm resize-window -t zelto -x 80 -y 24
wait_for 'Duration:'
tm send-keys -t zelto M-F4
exit_code

# A signal without a use for the program still restores the terminal first.
run
wait_for 'Duration:'
pkill -USR1 -P "$(tm list-panes -t zelto:0 -F '#{pane_pid}')"
exit_code
[ "$code" = $((128 + 10)) ] || fail "SIGUSR1 ended the program with $code"
[ "$(tm display -p -t zelto:0 '#{alternate_on} #{cursor_flag} #{mouse_any_flag}')" = "0 1 0" ] ||
  fail "after SIGUSR1: alternate screen, cursor, mouse: $(tm display -p -t zelto:0 '#{alternate_on} #{cursor_flag} #{mouse_any_flag}')"
after=$(modes) || { echo "$after"; exit 1; }
[ "$before" = "$after" ] || fail "after SIGUSR1 the terminal modes are '$after', not '$before'"

# Stopped (SIGTSTP or SIGSTOP from outside, or Ctrl+Z) and continued by the
# shell's fg: the terminal is raw again, every mode is back (a pasted Enter
# presses nothing), and the dialog is drawn.
tty=$(tm display -p -t zelto:0 '#{pane_tty}')
for how in TSTP STOP C-z; do
  tm send-keys -t zelto "clear; $bin --terminal" Enter  # fg gives its exit code
  wait_for 'Duration:'
  if [ "$how" = C-z ]; then
    tm send-keys -t zelto C-z
  else
    pkill "-$how" -P "$(tm list-panes -t zelto:0 -F '#{pane_pid}')"
  fi
  wait_for 'Stopped'
  tm send-keys -t zelto "clear; fg; echo \"exit code \$?\"" Enter
  wait_for 'Duration:'
  flags=$(tm display -p -t zelto:0 '#{alternate_on} #{keypad_flag} #{mouse_standard_flag}')
  [ "$flags" = "1 1 1" ] || fail "after $how and fg: alternate screen, keypad, mouse: $flags"
  stty -F "$tty" -a | grep -Eq -- '-icanon .*-echo |-echo .*-icanon' ||
    fail "after $how and fg the terminal is not raw: $(stty -F "$tty" -a | grep -Eo -- '-?(icanon|echo) ' | tr -d '\n')"
  tm send-keys -t zelto Tab Tab Tab
  tm set-buffer -b zelto-paste $'1\r'
  tm paste-buffer -p -d -b zelto-paste -t zelto
  tm send-keys -t zelto 2
  wait_for 'Rec\. Code: *\[12 '
  tm send-keys -t zelto M-F4
  exit_code
  [ "$code" = 0 ] || fail "after $how and fg, Alt+F4 ended with $code"
done

# Without an alternate screen (the Linux console's entry) the dialog is cleared
# at exit, not left above the prompt. (Under ASan the full unwind reaches past
# libgpm, which ncurses loads there, to terminal_lsan.supp's frame.)
run TERM=linux "ASAN_OPTIONS=fast_unwind_on_malloc=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
wait_for 'Duration:'
tm send-keys -t zelto M-F4
exit_code
[ "$code" = 0 ] || fail "TERM=linux: Alt+F4 ended with $code"
! grep -q 'Duration:' <<<"$pane" || fail "TERM=linux left the dialog on the screen"

# A terminal that cannot place the cursor is refused in one line.
run TERM=dumb
exit_code
[ "$code" = 2 ] || fail "TERM=dumb ended with $code"
grep -q 'zelto: the terminal type "dumb" cannot place the cursor' <<<"$pane" || fail "TERM=dumb: no reason given"

# The pane dies while a parent that ignores SIGHUP holds the session: the
# program sees the terminal gone and ends, not spinning.
tm new-window -d -t zelto:1 "bash -c 'trap \"\" HUP; $bin --terminal; true'"
target=zelto:1 wait_for 'Duration:'
pid=$(pgrep -P "$(tm list-panes -t zelto:1 -F '#{pane_pid}')") || fail "the program does not run in a second window"
tm kill-window -t zelto:1
gone=no
for _ in $(seq 600); do
  state=$(ps -o stat= -p "$pid" 2>/dev/null)
  if [ -z "$state" ] || [[ $state == Z* ]]; then gone=yes; break; fi
  sleep 0.1
done
if [ "$gone" != yes ]; then
  kill -9 "$pid" 2>/dev/null
  fail "the program still runs a minute after its terminal died"
fi

echo "decoded 134 in month $month to $fields; exit code 0; terminal restored ($after); paste, Alt+F4, key line, exact fit, 1x1, one bell, SIGUSR1, stopped and continued, TERM=linux, TERM=dumb, lost terminal"
