#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The shipped files carry no link time, so that two builds of the same sources
# are the same bytes (in the file header, and bwcc.dll's export table).
#   no_link_time.sh OBJDUMP FILE...
set -euo pipefail
objdump=$1
shift
status=0
for f in "$@"; do
  stamps=$("$objdump" -p "$f" | grep -E '^Time/Date' | grep -vcE 'Thu Jan  1 00:00:00 1970|[[:space:]]0$' || true)
  if [ "$stamps" -ne 0 ]; then
    echo "FAILED $(basename "$f") carries a link time"; status=1
  else
    echo "ok     $(basename "$f") carries no link time"
  fi
done
exit $status
