# SPDX-License-Identifier: MIT
# Sourced by the tests that drive a program in a tmux pane, once what the
# program must inherit is exported (the server passes its environment on):
# tm, a tmux server of the test's own, ended with it; wait_for, polling the
# pane; modes, the line modes of the pane's shell; fail, showing the pane.
command -v tmux >/dev/null || { echo "tmux is not installed: scripts/deps native installs it"; exit 1; }
unset TMUX  # a server of its own, inside a tmux session too
socket="zelto-$(basename "$0" .sh)-$$"
tm() { tmux -L "$socket" -f /dev/null "$@"; }
trap 'tm kill-server 2>/dev/null' EXIT

pane=""
# Polls the pane (of session zelto, or $target) until it matches an extended
# regular expression (with !, until it no longer does), for a minute at most.
wait_for() {
  local negate=""
  [ "$1" = "!" ] && { negate=1; shift; }
  local pattern=$1 deadline=$((SECONDS + 60))
  while ((SECONDS < deadline)); do
    pane=$(tm capture-pane -p -t "${target:-zelto}")
    if grep -Eq -- "$pattern" <<<"$pane"; then [ -z "$negate" ] && return 0
    else [ -n "$negate" ] && return 0; fi
    sleep 0.1
  done
  fail "timed out waiting for ${negate:+no }/$pattern/"
}
fail() { echo "$*; the pane shows:"; echo "$pane"; exit 1; }

# The line modes as the pane's shell has them, read off a line of their own.
# The line is tagged with the time, not a count (modes runs in a command
# substitution, whose count would not last), so that an earlier one, such as
# one the screen brings back when a program leaves, is never read for it.
modes() {
  local tag="MODES${EPOCHREALTIME//[.,]/}"
  tm send-keys -t zelto "clear; echo $tag \$(stty -a | grep -Eo -- '-?(icanon|echo|isig|icrnl|opost) ')" Enter
  wait_for "^$tag "
  grep -E "^$tag " <<<"$pane" | tail -1 | cut -d' ' -f2-
}
