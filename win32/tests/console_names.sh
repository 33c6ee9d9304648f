#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# zelto-cli.exe writing to a console, as it does in a Command Prompt: a name in
# Cyrillic, CJK and accented Latin, given as an argument, comes back in the
# message as it was typed. Wine's console stands on a terminal here (script).
set -euo pipefail
exe=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
name='missing Данные_番組_ö.csv'
export LANG=C.UTF-8
# Wine draws its console with cursor movements: each move right is that many blanks.
shown=$(timeout 120 script -qc "wine '$exe' decode --batch '$name'" /dev/null |
  perl -pe 's/\e\[(\d*)C/" " x ($1 || 1)/ge; s/\e\[[0-9;?]*[A-Za-z]//g; s/\r//g')
want="zelto-cli: cannot read $name: No such file or directory"
if ! grep -qxF "$want" <<<"$shown"; then
  printf 'expected the line\n  %s\ngot\n%s\n' "$want" "$shown"
  exit 1
fi
echo "the console shows the name as given"
