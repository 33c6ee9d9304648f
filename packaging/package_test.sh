#!/usr/bin/env bash
# The .deb as a user gets it: unpacked into a temporary root, both programs run
# from there (the dialog in tmux), the man pages render and the completions load.
set -uo pipefail
deb=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root" || { echo "package: cannot unpack $deb"; exit 1; }
bin=$root/usr/bin

passed=0 failed=0
check() {
  local name=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
  else
    echo "package: FAILED: $name"
    failed=$((failed + 1))
  fi
}
same() { [ "$1" = "$2" ] || { echo "  got:      $1"; echo "  expected: $2"; false; }; }

depends=$(dpkg-deb -f "$deb" Depends)
check "Depends names the ncurses library" grep -q 'libncursesw6' <<<"$depends"
check "Depends names nothing of the build" \
  bash -c '! grep -qE "(-dev|cmake|g\+\+|scdoc|gtest|clang)" <<<"$1"' _ "$depends"

check "zelto-cli encodes" same "$("$bin/zelto-cli" encode 1995-06-15 4 1930 30)" 134
printf 'date,channel,start,length\n1995-06-15,4,1930,30\n' >"$root/in.csv"
check "zelto-cli round-trips through a pipe" \
  same "$("$bin/zelto-cli" encode --batch "$root/in.csv" | "$bin/zelto-cli" decode --batch)" \
  "$(printf 'date,channel,start,length,code,error\n1995-06-15,4,1930,30,134,')"
version=$(dpkg-deb -f "$deb" Version)
check "zelto --version" same "$("$bin/zelto" --version)" "zelto $version"
check "zelto --help" grep -q '^Usage: zelto' <<<"$("$bin/zelto" --help)"
check "zelto-cli --version" same "$("$bin/zelto-cli" --version)" "zelto-cli $version"

# The dialog itself, in a terminal that tmux gives it: it shows, and Alt+X ends it.
dialog_runs() {
  local socket="zelto-package-$$" deadline=$((SECONDS + 15)) pane=""
  local tm=(tmux -L "$socket" -f /dev/null)
  "${tm[@]}" new-session -d -s pkg -x 80 -y 24 -e LANG=C.UTF-8 \
    "env -u DISPLAY -u WAYLAND_DISPLAY TERM=screen $bin/zelto; echo exit code \$?; sleep 30" || return 1
  until grep -q 'Rec. Code:' <<<"$pane" || ((SECONDS > deadline)); do
    sleep 0.1
    pane=$("${tm[@]}" capture-pane -p -t pkg)
  done
  "${tm[@]}" send-keys -t pkg M-x
  until grep -q 'exit code' <<<"$pane" || ((SECONDS > deadline)); do
    sleep 0.1
    pane=$("${tm[@]}" capture-pane -p -t pkg)
  done
  "${tm[@]}" kill-server 2>/dev/null
  grep -q 'exit code 0' <<<"$pane" || { echo "$pane"; false; }
}
check "zelto shows its dialog and exits 0" dialog_runs

for page in zelto zelto-cli; do
  file=$root/usr/share/man/man1/$page.1.gz
  check "man page $page(1) renders without warnings" \
    same "$(MANWIDTH=80 man --warnings -l "$file" 2>&1 >/dev/null)" ""
  check "man page $page(1) has its sections" \
    bash -c 'text=$(MANWIDTH=80 man -l "$1" 2>/dev/null) && for s in NAME SYNOPSIS DESCRIPTION "EXIT STATUS" EXAMPLES; do grep -q "^$s" <<<"$text" || exit 1; done' _ "$file"
done

check "the desktop entry starts the window" grep -qx 'Exec=zelto --window' "$root/usr/share/applications/zelto.desktop"
# A PNG's header holds its width and height as 32-bit numbers from byte 16 on.
check "the desktop icon is a 32 x 32 PNG" \
  same "$(od -An -tx1 -j12 -N12 "$root/usr/share/icons/hicolor/32x32/apps/zelto.png" | tr -d ' \n')" \
  494844520000002000000020
check "the font's licence comes along" grep -q 'Adobe' "$root/usr/share/doc/zelto/font-LICENSE"

completion=$root/usr/share/bash-completion/completions/zelto-cli
check "bash completes the commands" same "$(bash -c '
  source "$1"; COMP_WORDS=(zelto-cli de); COMP_CWORD=1; _zelto_cli; echo "${COMPREPLY[*]}"' _ "$completion")" decode
check "bash completes a date word" same "$(bash -c '
  source "$1"; COMP_WORDS=(zelto-cli encode to); COMP_CWORD=2; _zelto_cli; echo "${COMPREPLY[*]}"' _ "$completion")" "today tomorrow"
check "zsh completion parses" zsh -n "$root/usr/share/zsh/vendor-completions/_zelto-cli"

echo "package: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
