#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# One Xvfb display and one Wine prefix for a run of the Windows tests, in a
# folder of their own; the tests share them, because making a prefix is slow.
#
#   wine.sh up DIR          start both, write DIR/env
#   wine.sh run DIR CMD...  run CMD with DISPLAY and WINEPREFIX set
#   wine.sh down DIR        stop both, remove DIR
set -euo pipefail
verb=$1 dir=$2
shift 2

case $verb in
  up)
    rm -rf "$dir"; mkdir -p "$dir"
    # -noreset: a server that resets when its last client leaves (between two
    # tests) refuses the next one that connects meanwhile.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
    echo $! >"$dir/xvfb.pid"
    for _ in $(seq 600); do [ -s "$dir/display" ] && break; sleep 0.1; done
    [ -s "$dir/display" ] || { echo "wine.sh: Xvfb did not start" >&2; exit 1; }
    {
      echo "export DISPLAY=:$(cat "$dir/display")"
      echo "export WINEPREFIX=$dir/prefix"
      # win32 for the 32-bit build's tests (a prefix of 32-bit Windows).
      echo "export WINEARCH=${WINEARCH:-win64}"
      echo "export WINEDEBUG=-all"
      # Wine reads Unix file names and arguments in the locale's character set:
      # UTF-8, whatever the caller's.
      echo "export LC_ALL=C.UTF-8"
      # No Mono or Gecko installer at the first start: nothing here needs them.
      # No menu entries or file associations in the user's home for a prefix
      # that is gone after the run.
      echo "export WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d'"
      # A 64-bit prefix runs its programs with the 64-bit loader itself. Where
      # 32-bit Wine is installed too, `wine` is the 32-bit loader, which starts a
      # 64-bit program through a launcher of its own that now and then fails
      # under load ("Application could not be started ... ShellExecuteEx failed").
      if [ "${WINEARCH:-win64}" = win64 ] && [ -x /usr/lib/wine/wine64 ]; then
        mkdir -p "$dir/bin"
        printf '#!/bin/sh\nexec /usr/lib/wine/wine64 "$@"\n' >"$dir/bin/wine"
        chmod +x "$dir/bin/wine"
        echo "export WINELOADER=/usr/lib/wine/wine64"
        echo "export PATH=$dir/bin:\$PATH"
      fi
    } >"$dir/env"
    # shellcheck disable=SC1091
    . "$dir/env"
    wineboot -i >"$dir/wineboot.log" 2>&1
    # The fonts Windows has, from fonts-wine: "MS Sans Serif" with its real
    # metrics, and Marlett for the caption buttons. Without them Wine falls back
    # to other faces, whose sizes are not those a Windows user sees.
    ln -sf /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
    # A virtual desktop: without one Wine waits about a second whenever a window hides.
    wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f >/dev/null 2>&1
    wineserver -k || true
    wineserver -w || true
    # Kept running between the tests, so that each start is quick.
    wineserver -p >/dev/null 2>&1
    ;;
  run)
    # shellcheck disable=SC1091
    . "$dir/env"
    # Through a file: Wine's services, started by the first program, would hold
    # a pipe open long after the program has ended.
    out=$(mktemp "$dir/out.XXXXXX")
    rc=0
    "$@" >"$out" 2>&1 </dev/null || rc=$?
    cat "$out"
    rm -f "$out"
    exit $rc
    ;;
  down)
    if [ -f "$dir/env" ]; then
      # shellcheck disable=SC1091
      . "$dir/env"
      wineserver -k 2>/dev/null || true
      wineserver -w 2>/dev/null || true
    fi
    [ -f "$dir/xvfb.pid" ] && kill "$(cat "$dir/xvfb.pid")" 2>/dev/null || true
    rm -rf "$dir"
    ;;
  *)
    echo "usage: wine.sh up|run|down DIR [CMD...]" >&2
    exit 2
    ;;
esac
