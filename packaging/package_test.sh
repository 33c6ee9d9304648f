#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The .debs as a user gets them: lintian's pedantic checks, each unpacked into
# one temporary root and run from there (the dialog in tmux), the man pages, the
# completions, the desktop files; make install and make uninstall of the same
# build; and, given a second build of the same commit, that it is identical.
#
#   package_test.sh DIR [AGAIN]   DIR and AGAIN hold the .debs of a build
set -uo pipefail
dir=$1 again=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
cli_deb=$(ls "$dir"/zelto-cli_*.deb) && dialog_deb=$(ls "$dir"/zelto_*.deb) &&
  lib_deb=$(ls "$dir"/libzelto1_*.deb) && dev_deb=$(ls "$dir"/libzelto-dev_*.deb) ||
  { echo "package: no zelto-cli, zelto, libzelto1 and libzelto-dev .deb in $dir"; exit 1; }
debs=("$cli_deb" "$dialog_deb" "$lib_deb" "$dev_deb")
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
for deb in "${debs[@]}"; do
  dpkg-deb -x "$deb" "$root" || { echo "package: cannot unpack $deb"; exit 1; }
done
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

for deb in "${debs[@]}"; do
  check "lintian finds nothing in $(basename "$deb")" \
    same "$(lintian -EvIL +pedantic --color never "$deb" 2>/dev/null)" ""
done
cli_depends=$(dpkg-deb -f "$cli_deb" Depends)
check "zelto-cli depends on nothing graphical" \
  bash -c '! grep -qiE "(sdl|x11|ncurses|tinfo|png|gl)" <<<"$1"' _ "$cli_depends"
dialog_depends=$(dpkg-deb -f "$dialog_deb" Depends)
check "zelto depends on ncurses and SDL" grep -q 'libncursesw6.*libsdl2' <<<"$dialog_depends"
check "no package depends on anything of the build" \
  bash -c '! grep -qE "(-dev|cmake|g\+\+|scdoc|gtest|clang)" <<<"$1"' _ "$cli_depends $dialog_depends"
# What this release's dpkg-buildflags builds with is required, and only that:
# control flow protection where it adds -fcf-protection (Debian 13 on amd64),
# branch protection where it adds -mbranch-protection (arm64), which newer
# hardening-check looks for on every architecture.
buildflags=$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CFLAGS)
elves=("$bin/zelto-cli" "$bin/zelto" "$(echo "$root"/usr/lib/*/libzelto.so.1)"
  "$(echo "$root"/usr/lib/*/zelto/zelto-window.so)")
hardening=(hardening-check --quiet)
if grep -q -- --nobranchprotection <<<"$(hardening-check --help 2>&1)"; then
  grep -q -- -mbranch-protection <<<"$buildflags" || hardening+=(--nobranchprotection)
fi
# The linker marks a file for control flow protection only when every object
# in it is marked, and Debian 13's C start files (Scrt1.o, crti.o) are not: no
# program there gets the mark, Debian's own neither. There the code itself
# shows it was compiled so: its functions start with endbr64.
cet_compiled() {
  local f marks functions
  for f in "${elves[@]}"; do
    marks=$(objdump -d "$f" | grep -c endbr64)
    functions=$(readelf --debug-dump=frames "$f" | grep -c FDE)
    ((marks * 2 >= functions)) || { echo "  $f: endbr64 $marks times, $functions functions"; return 1; }
  done
}
if ! grep -q -- -fcf-protection <<<"$buildflags"; then
  hardening+=(--nocfprotection)
elif ! readelf -n "$(cc -print-file-name=Scrt1.o)" | grep -q 'x86 feature: IBT, SHSTK'; then
  hardening+=(--nocfprotection)
  check "the code is compiled for control flow protection" cet_compiled
fi
check "both programs are hardened" "${hardening[@]}" "${elves[@]:0:2}"
# Built with FORTIFY too, but their memcpy, memset and snprintf write what no
# compiler can size, so none becomes a checked call for the tool to find.
check "the library and the window module are hardened" "${hardening[@]}" --nofortify "${elves[@]:2}"

if [ -n "$again" ]; then
  for deb in "${debs[@]}"; do
    check "a second build in $again gives the same $(basename "$deb")" \
      cmp "$deb" "$again/$(basename "$deb")"
  done
fi

check "zelto-cli encodes" same "$("$bin/zelto-cli" encode 1995-06-15 4 1930 30)" 134
printf 'date,channel,start,length\n1995-06-15,4,1930,30\n' >"$root/in.csv"
check "zelto-cli round-trips through a pipe" \
  same "$("$bin/zelto-cli" encode --batch "$root/in.csv" | "$bin/zelto-cli" decode --batch)" \
  "$(printf 'date,channel,start,length,code,error\n1995-06-15,4,1930,30,134,')"
version=$(dpkg-deb -f "$dialog_deb" Version)
check "zelto --version" same "$("$bin/zelto" --version)" "zelto $version"
check "zelto --help" grep -q '^Usage: zelto' <<<"$("$bin/zelto" --help)"
check "zelto-cli --version" same "$("$bin/zelto-cli" --version)" "zelto-cli $version"

# A user's program against libzelto-dev, as unpacked here: pkg-config finds it
# under the root, and the program runs on libzelto1's library.
builds_against_library() {
  local pcdir program=$root/zelto-user
  pcdir=$(dirname "$(find "$root/usr/lib" -name zelto.pc)")
  # shellcheck disable=SC2046 # pkg-config's words are separate arguments
  cc -std=c99 -Wall -Werror "$here/../tests/libzelto/c_program.c" -o "$program" \
    $(PKG_CONFIG_SYSROOT_DIR=$root PKG_CONFIG_PATH=$pcdir pkg-config --cflags --libs zelto) &&
    LD_LIBRARY_PATH=$(dirname "$(readlink -f "$pcdir")") "$program" >/dev/null
}
check "a C program builds with pkg-config against libzelto-dev and runs" builds_against_library
check "libzelto1 holds the library by its SONAME" test -L "$(echo "$root"/usr/lib/*/libzelto.so.1)"
check "zelto(3) renders without warnings" \
  same "$(MANWIDTH=80 man --warnings -l "$root/usr/share/man/man3/zelto.3.gz" 2>&1 >/dev/null)" ""

# The dialog itself, in a terminal that tmux gives it: it shows, and Alt+X ends it.
dialog_runs() {
  local socket="zelto-package-$$" deadline=$((SECONDS + 15)) pane=""
  local tm=(tmux -L "$socket" -f /dev/null)
  "${tm[@]}" new-session -d -s pkg -x 80 -y 24 -e LC_ALL=C.UTF-8 \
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
check "the desktop entry is valid" desktop-file-validate "$root/usr/share/applications/zelto.desktop"
check "the metainfo is valid" bash -c 'out=$(appstreamcli validate --no-net --pedantic "$1" 2>&1) || { echo "$out"; false; }' \
  _ "$root/usr/share/metainfo/org.zelto.zelto.metainfo.xml"
# A PNG's header holds its width and height as 32-bit numbers from byte 16 on.
for size in 32 48 64 128; do
  check "the desktop icon is a $size x $size PNG" \
    same "$(od -An -tx1 -j12 -N12 "$root/usr/share/icons/hicolor/${size}x$size/apps/zelto.png" | tr -d ' \n')" \
    "49484452$(printf '%08x%08x' "$size" "$size")"
done
check "the scalable icon is a picture" grep -q '<svg .*viewBox="0 0 32 32"' "$root/usr/share/icons/hicolor/scalable/apps/zelto.svg"
for pkg in zelto zelto-cli; do
  check "$pkg's copyright file is machine-readable" \
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$root/usr/share/doc/$pkg/copyright"
done
check "the font's licence comes along" grep -q 'License: Adobe-DEC-font' "$root/usr/share/doc/zelto/copyright"

completion=$root/usr/share/bash-completion/completions/zelto-cli
check "bash completes the commands" same "$(bash -c '
  source "$1"; COMP_WORDS=(zelto-cli de); COMP_CWORD=1; _zelto_cli; echo "${COMPREPLY[*]}"' _ "$completion")" decode
check "bash completes a date word" same "$(bash -c '
  source "$1"; COMP_WORDS=(zelto-cli encode to); COMP_CWORD=2; _zelto_cli; echo "${COMPREPLY[*]}"' _ "$completion")" "today tomorrow"
check "zsh completion parses" zsh -n "$root/usr/share/zsh/vendor-completions/_zelto-cli"

# make install's part, on the package's own build: a second install keeps the
# list, and uninstall leaves the tree as it found it, other files and folders kept.
install_round_trip() {
  local dest=$root/dest build before after
  build=$(echo "$dir"/zelto/obj-*)
  mkdir -p "$dest/usr/local/bin" "$dest/usr/local/share/man/man1"
  touch "$dest/usr/local/share/man/man1/other.1"
  before=$(cd "$dest" && find . | sort)
  for _ in 1 2; do DESTDIR=$dest "$here/install.sh" install /usr/local "$build" >/dev/null || return 1; done
  [ -x "$dest/usr/local/bin/zelto-cli" ] && [ -f "$dest/usr/local/share/icons/hicolor/scalable/apps/zelto.svg" ] ||
    { echo "  nothing installed"; return 1; }
  DESTDIR=$dest "$here/install.sh" uninstall /usr/local >/dev/null || return 1
  after=$(cd "$dest" && find . | sort)
  same "$after" "$before"
}
check "make uninstall removes what make install put" install_round_trip
# Into a PREFIX that is not there yet: uninstall removes it and the folders
# above it that install made, up to DESTDIR.
install_into_new_prefix() {
  local dest=$root/dest-new build
  build=$(echo "$dir"/zelto/obj-*)
  mkdir "$dest"
  DESTDIR=$dest "$here/install.sh" install /opt/zelto "$build" >/dev/null &&
    DESTDIR=$dest "$here/install.sh" uninstall /opt/zelto >/dev/null || return 1
  same "$(cd "$dest" && find . | sort)" "."
}
check "make uninstall removes the PREFIX that make install made" install_into_new_prefix

echo "package: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
