#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs CMD with the Wine prefix's screen at DPI (read by each program as it
# starts), then puts 96 back for the tests that follow.
#   at_dpi.sh DPI CMD...     (run inside wine.sh run)
set -euo pipefail
dpi=$1
shift
set_dpi() { wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1; }
trap 'set_dpi 96' EXIT
set_dpi "$dpi"
"$@"
