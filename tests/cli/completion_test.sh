#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# completion_test.sh ZELTO_CLI COMPLETIONS_DIR: every option that a command's
# --help lists is offered by the bash completion (asked as bash asks it) and by
# the zsh completion (in the argument lines it gives that command).
set -euo pipefail
cli=$1 dir=$2
failed=0

# The long options of a --help's Options section.
options() {
  "$cli" "$@" --help | sed -n '/^Options:/,/^[^ ]/p' | grep -oE '^  (-[A-Za-z],)?--[a-z][a-z-]*' |
    sed 's/.*,//; s/^ *//'
}

# What the bash completion offers after "zelto-cli WORDS --".
source "$dir/zelto-cli.bash"
bash_offers() {
  COMP_WORDS=(zelto-cli "$@" --)
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _zelto_cli
  printf '%s\n' "${COMPREPLY[@]}"
}

# The zsh argument lines a command's options come from.
zsh_lines() {
  local file=$dir/_zelto-cli
  case $1 in
    encode | decode) sed -n '/^convert=(/,/^)/p' "$file" ;;
    verify) sed -n '/^      verify)/,/;;/p' "$file" ;;
    "") sed -n '/^_arguments -C/,/&& return/p' "$file" ;;
  esac
}

for command in "" encode decode verify; do
  offered=$(bash_offers $command)
  offered_zsh=$(zsh_lines "$command")
  for option in $(options $command); do
    grep -qx -- "$option" <<<"$offered" ||
      { echo "bash: zelto-cli $command does not offer $option"; failed=1; }
    grep -qE -- "$option(\\[|\\})" <<<"$offered_zsh" ||
      { echo "zsh: zelto-cli $command does not offer $option"; failed=1; }
  done
done
[ $failed -eq 0 ] && echo "completions offer every option --help lists"
exit $failed
