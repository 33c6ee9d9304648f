#!/usr/bin/env bash
# The real binary in a real terminal: tmux gives it an 80x24 pane with a shell.
# Type a code, press Decode, read the three fields off the screen, quit, and find
# the shell's terminal as it was.
#
#   terminal_test.sh <path to zelto>
set -uo pipefail

bin=$(realpath "$1")
if ! command -v tmux >/dev/null; then
  # CI installs tmux (scripts/deps): missing there is a failure, not a skip.
  [ "${CI:-}" = true ] && { echo "tmux is not installed"; exit 1; }
  echo "tmux is not installed: skipped"
  exit 77
fi

unset TMUX  # run inside a tmux session too: this is a server of its own
socket="zelto-test-$$"
tm() { tmux -L "$socket" -f /dev/null "$@"; }
trap 'tm kill-server 2>/dev/null' EXIT

pane=""
# Polls the pane until it matches an extended regular expression.
wait_for() {
  local pattern=$1 deadline=$((SECONDS + ${2:-15}))
  while ((SECONDS < deadline)); do
    pane=$(tm capture-pane -p -t zelto)
    grep -Eq -- "$pattern" <<<"$pane" && return 0
    sleep 0.1
  done
  echo "timed out waiting for /$pattern/; the pane shows:"
  echo "$pane"
  exit 1
}

# Code 134 decodes by the month alone (the day and, below 1000, the year take no
# part), and the dialog starts on today's month.
expected=(
  "" "2 1600 30" "2 1530 30" "1 1600 30" "1 1530 30" "4 1430 30" "4 1930 30"
  "3 1430 30" "3 1930 30" "4 1730 30" "4 1830 30" "3 1730 30" "3 1830 30"
)
month=$((10#$(date +%m)))

tm new-session -d -s zelto -x 80 -y 24 -e LANG=C.UTF-8 -e TERM=screen \
  "bash --norc --noprofile" || exit 1
wait_for '[$#] *$'
# The terminal's modes as the shell has them, on a line of their own.
modes() {
  tm send-keys -t zelto "clear; echo MODES \$(stty -a | grep -Eo -- '-?(icanon|echo|isig|icrnl|opost) ')" Enter
  wait_for '^MODES '
  grep -E '^MODES ' <<<"$pane" | tail -1
}
before=$(modes) || { echo "$before"; exit 1; }

tm send-keys -t zelto "$bin; echo \"exit code \$?\"" Enter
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
echo "decoded 134 in month $month to $fields; exit code 0; terminal restored ($after)"
