#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The demo program in a real terminal (tmux): keys, a message box, the modal box,
# leaving by Alt+Q, Ctrl+C and SIGTERM with the terminal restored each time, a
# small terminal, NO_COLOR; and the error when there is no terminal at all.
set -uo pipefail
demo=${1:?usage: terminal_test.sh PLATFORM_DEMO}
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# No terminal: one line on stderr, nothing on stdout, exit code 2.
out=$("$demo" </dev/null 2>/tmp/platform_demo_err.$$); rc=$?
err=$(cat /tmp/platform_demo_err.$$); rm -f /tmp/platform_demo_err.$$
[ "$rc" = 2 ] || fail "without a terminal the exit code is $rc, not 2"
[ -z "$out" ] || fail "without a terminal something was drawn: $out"
[ "$(printf '%s\n' "$err" | wc -l)" = 1 ] && [[ $err == *"must be a terminal"* ]] || fail "error line: $err"

command -v tmux >/dev/null || { echo "tmux is not installed: scripts/deps native installs it"; exit 1; }

session=demo
stderr=/tmp/platform_demo_stderr.$$
runs=0
sock=
tm() { tmux -L "$sock" "$@"; }
start() {  # start [ENV...]: runs the demo (with $ARGS) in a fresh COLS x ROWS terminal (80x24)
  [ -n "$sock" ] && tm kill-server 2>/dev/null
  runs=$((runs + 1))
  sock=platform_test_$$_$runs  # a server of its own: a dying one is never reused
  tm new-session -d -s "$session" -x "${COLS:-80}" -y "${ROWS:-24}" \
    "env $* $demo ${ARGS:-} 2>$stderr; echo EXIT=\$?; sleep 60"
}
# Read whole before grep -q, which may stop reading early and so fail the pipe
# under pipefail.
screen() { tm capture-pane -t "$session" -p 2>/dev/null; }
# The waits give up after a minute: a loaded machine is slow, never wrong.
wait_for() {  # wait_for TEXT
  local shown
  for _ in $(seq 600); do shown=$(screen); grep -qF -- "$1" <<<"$shown" && return 0; sleep 0.1; done
  fail "never saw \"$1\""
  screen
  return 1
}
keys() { tm send-keys -t "$session" "$@"; }
wait_gone() {  # wait_gone TEXT
  local shown
  for _ in $(seq 600); do shown=$(screen); grep -qF -- "$1" <<<"$shown" || return 0; sleep 0.1; done
  fail "\"$1\" stayed"
  return 1
}
restored() {  # the program left the alternate screen and printed its exit code
  wait_for "EXIT=$1" || return
  [ "$(tm display -p -t "$session" '#{alternate_on}')" = 0 ] || fail "the terminal was left in the alternate screen"
}
trap '[ -n "$sock" ] && tm kill-server 2>/dev/null; rm -f "$stderr"' EXIT

start TERM=tmux-256color
wait_for "Platform demo"
keys Ann; keys F6; keys Down; keys Down; keys Enter
wait_for "Hello, Ann, 3 times!"
keys Enter; keys M-a
wait_for "A tiny dialog on our own"
# Esc leaves the About box open (it ignores command 2), so Enter is its OK; had
# Esc closed it, Enter would greet again and the box would keep Alt+Q away.
# Esc goes as the key's code (CSI 27 u), whole in one write: a lone ESC is told
# from Alt+Enter only by a pause, which a loaded machine can swallow.
keys -l $'\e[27u'; keys Enter
wait_gone "A tiny dialog"
keys M-q
restored 0

start TERM=tmux-256color
wait_for "Platform demo"
keys C-c
restored 0

start TERM=tmux-256color
wait_for "Platform demo"
pid=$(tm list-panes -t "$session" -F '#{pane_pid}')
pkill -TERM -P "$pid" -x platform_demo 2>/dev/null || kill -TERM "$(pgrep -P "$pid")"
restored 143

COLS=40 ROWS=12 start TERM=tmux-256color
wait_for "Terminal too small"
keys M-q; restored 0

start TERM=tmux-256color NO_COLOR=1
wait_for "Platform demo"
if grep -q $'\e\[[0-9;]*3[0-7]m' <<<"$(tm capture-pane -t "$session" -p -e)"; then fail "NO_COLOR still drew colours"; fi
keys M-q; restored 0

ARGS=--big start TERM=tmux-256color
wait_for "Terminal too small"
keys M-q; restored 0

ARGS=--throw start TERM=tmux-256color
restored 134
grep -q "the demo fails on purpose" "$stderr" || fail "the uncaught exception was not reported"

ARGS=--abort start TERM=tmux-256color
restored 134

echo "$(( failures == 0 ? 1 : 0 )) passed, $failures failed"
exit $(( failures != 0 ))
