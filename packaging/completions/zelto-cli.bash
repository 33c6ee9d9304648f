# SPDX-License-Identifier: MIT
# bash completion for zelto-cli
_zelto_cli() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}
  local command="" batch="" positional=0 i word
  for ((i = 1; i < COMP_CWORD; i++)); do
    word=${COMP_WORDS[i]}
    if [[ -z $command ]]; then
      case $word in encode | decode | verify | help) command=$word ;; esac
      continue
    fi
    case $word in
      --batch) batch=1 ;;
      --month | --day | --jobs | --delimiter) ((i++)) ;;
      -*) ;;
      *) ((positional++)) ;;
    esac
  done

  COMPREPLY=()
  case $command in
    "")
      COMPREPLY=($(compgen -W "encode decode verify help --help --version" -- "$cur")) ;;
    help)
      ((positional == 0)) && COMPREPLY=($(compgen -W "encode decode verify help" -- "$cur")) ;;
    verify)
      case $prev in
        --month) COMPREPLY=($(compgen -W "$(echo {1..12})" -- "$cur")) ;;
        --day) COMPREPLY=($(compgen -W "$(echo {1..31})" -- "$cur")) ;;
        --jobs) ;;
        *) COMPREPLY=($(compgen -W "--month --day --jobs --help" -- "$cur")) ;;
      esac ;;
    encode | decode)
      if [[ $prev == --delimiter || $prev == --jobs ]]; then
        :
      elif [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "--batch --json --header --no-header --delimiter --tsv --jobs --help" -- "$cur"))
      elif [[ -z $batch ]]; then
        # The date: encode's first argument, decode's second.
        if [[ $command == encode && $positional == 0 || $command == decode && $positional == 1 ]]; then
          COMPREPLY=($(compgen -W "today yesterday tomorrow" -- "$cur"))
        fi
      fi ;;  # with --batch, -o default offers the FILE
  esac
}
complete -o default -F _zelto_cli zelto-cli
