# SPDX-License-Identifier: MIT
# The checks of the Windows test scripts, sourced by each: `expect LABEL WANTED
# SEEN` prints one line per check, and `verdict` the count and the status.
passes=0 failures=0
expect() {
  if [ "$2" = "$3" ]; then
    echo "ok     $1"; passes=$((passes + 1))
  else
    echo "FAILED $1: wanted '$2', saw '$3'"; failures=$((failures + 1))
  fi
}
verdict() {
  echo "$passes passed, $failures failed"
  [ "$failures" -eq 0 ]
}
