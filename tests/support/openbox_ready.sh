# SPDX-License-Identifier: MIT
# Sourced by the scripts that start openbox on a private display: openbox_ready
# succeeds once openbox has finished starting. It names itself on the root
# window early in its start, and a window mapped before the start is over is
# never managed, nor shown (the start is slow on a fresh system, where
# fontconfig builds its caches meanwhile). Its last step puts the keyboard focus
# on that window of its own.
openbox_ready() {
  local check
  check=$(xprop -root _NET_SUPPORTING_WM_CHECK | grep -o '0x[0-9a-f]*') &&
    [ "$(xdotool getwindowfocus)" = "$((check))" ]
}
