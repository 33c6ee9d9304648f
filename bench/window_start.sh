#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# How fast zelto's window shows its first frame and how much memory it holds
# then, on a private Xvfb: hyperfine times "start, wait until the window is
# shown, stop" for zelto and, as the baseline, for xlogo (a minimal X program);
# the RSS is read from /proc once the window shows.
#
#   bench/window_start.sh [path to zelto]     (needs Xvfb, xdotool, hyperfine, x11-apps)
set -euo pipefail
zelto=$(realpath "${1:-build/ui/zelto}")
for tool in Xvfb xdotool hyperfine xlogo; do
  command -v "$tool" >/dev/null || { echo "window_start: $tool is not installed" >&2; exit 2; }
done
work=$(mktemp -d)
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -1 "$work/display")"

# `shown.sh NAME CMD...` starts CMD, returns once its window NAME is shown, then
# stops it.
cat >"$work/shown.sh" <<'S'
#!/usr/bin/env bash
name=$1
shift
"$@" >/dev/null 2>&1 &
pid=$!
until xdotool search --onlyvisible --name "^$name\$" >/dev/null 2>&1; do :; done
[ -n "${RSS_OUT:-}" ] && grep VmRSS "/proc/$pid/status" >"$RSS_OUT"
kill "$pid"
wait "$pid" 2>/dev/null || true
S
chmod +x "$work/shown.sh"

hyperfine --warmup 3 --runs 30 -N \
  -n xlogo "$work/shown.sh xlogo xlogo" \
  -n zelto "$work/shown.sh ZELTO $zelto --window"
RSS_OUT="$work/rss" "$work/shown.sh" xlogo xlogo
echo "RSS when shown, xlogo: $(awk '{print $2, $3}' "$work/rss")"
RSS_OUT="$work/rss" "$work/shown.sh" ZELTO "$zelto" --window
echo "RSS when shown, zelto: $(awk '{print $2, $3}' "$work/rss")"
