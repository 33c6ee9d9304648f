# SPDX-License-Identifier: MIT
# Sourced by the tests that run programs on a display of their own: a work
# folder, the processes started (ended with the test), waits for a condition,
# Xvfb on a free display number. The test defines fail() first.
work=$(mktemp -d)
pids=()
# Only what still runs as this script's child: the pid of one that has ended
# may by now be another program's, such as a test running beside this one,
# and pids come round again soon where pid_max is small.
ours() { [ "$(sed -E 's/.*\) . ([0-9]+) .*/\1/' "/proc/$1/stat" 2>/dev/null)" = "$$" ]; }
cleanup() {
  for p in "${pids[@]}"; do ours "$p" && kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
# `until_true CMD...` runs CMD every tenth of a second until it succeeds, for a
# minute at most (a loaded machine is slow, never wrong).
until_true() {
  for _ in $(seq 600); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
  return 1
}
# `display NAME [SIZE]`: an Xvfb of our own, which picks a free number and
# writes it to fd 3; -noreset: the root window keeps its properties between
# clients. Sets DISPLAY, and unsets WAYLAND_DISPLAY.
display() {
  exec 3>"$work/display.$1"
  Xvfb -displayfd 3 -screen 0 "${2:-640x480}x24" -nolisten tcp -noreset >"$work/xvfb.$1.log" 2>&1 &
  xvfb=$!
  pids+=($xvfb)
  until_true test -s "$work/display.$1" || fail "Xvfb did not start: $(cat "$work/xvfb.$1.log")"
  exec 3>&-
  export DISPLAY=":$(head -1 "$work/display.$1")"
  unset WAYLAND_DISPLAY
}
# `needs TOOL...` fails, naming the one missing, unless each is installed.
needs() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null || fail "$tool is not installed: scripts/deps native installs it"
  done
}
# `launch_window TITLE PROGRAM ARGS...` starts PROGRAM in the work folder, its
# stderr in $work/<its name>.log; sets $app to its pid, and $win once a window
# titled TITLE is shown.
launch_window() {
  local title=$1 name
  name=$(basename "$2")
  shift
  (cd "$work" && exec "$@" 2>"$work/$name.log") &
  app=$!
  pids+=($app)
  shown() { win=$(xdotool search --onlyvisible --name "^$title\$" | head -1) && [ -n "$win" ]; }
  until_true shown || fail "no window named $title appeared ($name $(kill -0 $app 2>/dev/null && echo runs || echo ended))"
  shown
}
