#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real binary in tmux, where a user's shell is: Ctrl+Z while a script that
# started it waits (the script stops too, the prompt comes back with the
# terminal as the shell had it, fg draws the dialog again and it answers), and
# the fatal signals (SEGV, ABRT, BUS) ending it with the terminal restored:
# line modes, alternate screen left, cursor shown, mouse and keypad modes off.
#
#   terminal_signals_test.sh <path to zelto>
# Every wait is for a condition, for a minute at most.
set -uo pipefail

bin=$(realpath "$1")
unset DISPLAY WAYLAND_DISPLAY
export LSAN_OPTIONS="suppressions=$(dirname "$(realpath "$0")")/terminal_lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
ulimit -c 0  # the fatal signals leave no core files behind
source "$(dirname "$(realpath "$0")")/../support/tmux.sh"
flags() { tm display -p -t zelto '#{alternate_on} #{cursor_flag} #{mouse_any_flag} #{keypad_flag}'; }

tm new-session -d -s zelto -x 80 -y 24 -e LANG=C.UTF-8 -e TERM=screen "bash --norc --noprofile" || exit 1
wait_for '[$#] *$'
before=$(modes)
shown=$(flags)

# Ctrl+Z in a program that a script started: the script stops with it, and
# the shell's prompt comes back at once.
tm send-keys -t zelto "clear; bash -c 'TERM=screen $bin --terminal; echo \"wrapped \$?\"'" Enter
wait_for 'Duration:'
tm send-keys -t zelto C-z
wait_for 'Stopped'
[ "$(flags)" = "$shown" ] || fail "stopped: alternate screen, cursor, mouse, keypad are $(flags), not $shown"
stopped=$(modes)
[ "$stopped" = "$before" ] || fail "stopped: the line modes are '$stopped', not '$before'"
tm send-keys -t zelto "clear; fg" Enter
wait_for 'Duration:'
[ "$(flags | cut -d' ' -f1,3,4)" = "1 1 1" ] || fail "after fg: alternate screen, cursor, mouse, keypad: $(flags)"
tm send-keys -t zelto Tab Tab Tab 1 2
wait_for 'Rec\. Code: *\[12 '
tm send-keys -t zelto M-F4
wait_for '^wrapped [0-9]+'
grep -q '^wrapped 0' <<<"$pane" || fail "after Ctrl+Z and fg the program did not end with 0"

# A fatal signal, as a crash would deliver it: the program dies by it, and a
# shell without job control (which puts back nothing itself) finds its
# terminal as before.
for sig in SEGV ABRT BUS; do
  tm send-keys -t zelto "clear; sh -c 'TERM=screen $bin --terminal; echo \"died \$?\"; echo LEFT \$(stty -a | grep -Eo -- \"-?(icanon|echo|isig|icrnl|opost) \")'" Enter
  wait_for 'Duration:'
  # The pane's shell, its sh, and the program: never another test's copy.
  pid=$(pgrep -P "$(pgrep -P "$(tm display -p -t zelto '#{pane_pid}')")") || fail "SIG$sig: the program does not run"
  kill "-$sig" "$pid"
  wait_for '^LEFT '
  code=$(grep -Eo '^died [0-9]+' <<<"$pane" | grep -Eo '[0-9]+$')
  [ "$code" = $((128 + $(kill -l "$sig"))) ] || fail "SIG$sig: the program ended with '$code'"
  left=$(grep -E '^LEFT ' <<<"$pane" | cut -d' ' -f2-)
  [ "$left" = "$before" ] || fail "after SIG$sig the line modes are '$left', not '$before'"
  [ "$(flags)" = "$shown" ] || fail "after SIG$sig: alternate screen, cursor, mouse, keypad are $(flags), not $shown"
done

echo "Ctrl+Z through a script: prompt back ($stopped), fg redrew; SEGV, ABRT, BUS: terminal restored ($before; $shown)"
