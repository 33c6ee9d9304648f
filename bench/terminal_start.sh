#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The time from start to the first frame of `zelto --terminal`, beside vim and
# less showing a short file, each on its own 80 x 24 pseudo-terminal
# (TERM=xterm-256color, no display): the median and the fastest of RUNS runs,
# after a few runs to warm the caches.
#
#   bench/terminal_start.sh <first_frame> <zelto> [RUNS]
set -euo pipefail
probe=$(realpath "$1")
zelto=$(realpath "$2")
runs=${3:-40}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
seq 10 >"$work/file"
export TERM=xterm-256color LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY

# `measure NAME TEXT PROGRAM...`: TEXT is drawn last in the program's first frame.
measure() {
  local name=$1
  shift
  "$probe" 5 "$@" >/dev/null
  "$probe" "$runs" "$@" | sort -n | awk -v name="$name" '
    { t[NR] = $1 }
    END { printf "%-6s median %6.2f ms   fastest %6.2f ms   (%d runs)\n", name, t[int((NR + 1) / 2)] / 1000, t[1] / 1000, NR }'
}
measure zelto "Close" "$zelto" --terminal
vim=$(command -v vim || command -v vim.tiny || true)
[ -n "$vim" ] && measure vim $'\e[23;1H~' "$vim" -X -u NONE -i NONE -N "$work/file"
command -v less >/dev/null && measure less "(END)" less "$work/file"
