#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Captures the dialog as tmux shows it (80x24, colours included) in a few states,
# one file each, so that two builds can be compared cell for cell:
#
#   capture_dialog.sh <path to zelto> <out dir> [VAR=value...]
#   diff -r before/ after/
#
# The environment defaults to TERM=screen LANG=C.UTF-8; e.g. LANG=C gives the
# 7-bit glyphs, NO_COLOR=1 the monochrome look.
set -uo pipefail

bin=$(realpath "$1")
out=$2
shift 2
env=(-e TERM=screen -e LANG=C.UTF-8)
for assignment in "$@"; do env+=(-e "$assignment"); done
mkdir -p "$out"

unset TMUX
socket="zelto-capture-$$"
tm() { tmux -L "$socket" -f /dev/null "$@"; }
trap 'tm kill-server 2>/dev/null' EXIT

wait_for() {
  local pattern=$1 deadline=$((SECONDS + 15))
  while ((SECONDS < deadline)); do
    tm capture-pane -p -t cap | grep -Eq -- "$pattern" && return 0
    sleep 0.1
  done
  echo "timed out waiting for /$pattern/" >&2
  tm capture-pane -p -t cap >&2
  exit 1
}
# Waits for the pane to stop changing, then saves it with its colours.
snap() {
  local prev="" now
  for _ in $(seq 50); do
    sleep 0.2
    now=$(tm capture-pane -p -e -t cap)
    [ "$now" = "$prev" ] && break
    prev=$now
  done
  printf '%s\n' "$now" >"$out/$1.txt"
}

tm new-session -d -s cap -x 80 -y 24 "${env[@]}" "$bin; sleep 30" || exit 1
wait_for 'Code'
snap 1-start
tm send-keys -t cap Enter            # Encode with empty fields: an error box
snap 2-error
tm send-keys -t cap Enter
snap 3-error-closed
tm send-keys -t cap Tab Tab Tab
tm send-keys -t cap -l 134
tm send-keys -t cap BTab BTab Enter  # Decode
snap 4-decoded
tm send-keys -t cap Tab Tab Tab Tab Tab Tab  # to About...
snap 5-about-focused
tm send-keys -t cap Enter
snap 6-about
tm send-keys -t cap Enter
snap 7-about-closed
