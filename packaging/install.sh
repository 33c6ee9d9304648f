#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# make install and make uninstall, under $DESTDIR$PREFIX.
#
#   install.sh install PREFIX BUILD   installs BUILD (stripped) and adds what it
#                                     put there, files and the folders it made, to
#                                     PREFIX/share/zelto/installed
#   install.sh uninstall PREFIX       removes what that list names (a folder only
#                                     when left empty), the list included
#
# The list is kept beside what it lists, so that a second install adds to it
# and uninstall works after the build folder is gone.
set -euo pipefail
# The list is sorted by byte, whatever the caller's locale.
export LC_ALL=C
action=$1 prefix=${2%/}
root=${DESTDIR:-}
list=$prefix/share/zelto/installed

case $action in
install)
  build=$3
  stage=$(mktemp -d)
  trap 'rm -rf "$stage"' EXIT
  DESTDIR=$stage cmake --install "$build" --prefix "$prefix" --strip >/dev/null
  mkdir -p "$stage$prefix/share/zelto"
  touch "$stage$list"
  entries=$stage/entries
  {
    [ -f "$root$list" ] && cat "$root$list"
    (cd "$stage" && find ".$prefix" -mindepth 1 \( -type f -o -type l \) -printf 'f %P\n' |
      sed "s|^f |f $prefix/|")
    # Only the folders that are not there yet are ours to remove later: PREFIX
    # and those above it too (DESTDIR/usr, a new account's ~/.local).
    (cd "$stage" && find ".$prefix" -mindepth 1 -type d -printf '%P\n') | while read -r dir; do
      [ -d "$root$prefix/$dir" ] || echo "d $prefix/$dir"
    done
    dir=$prefix
    while [ -n "$dir" ] && [ "$dir" != / ] && [ ! -d "$root$dir" ]; do
      echo "d $dir"
      dir=$(dirname "$dir")
    done
  } | sort -u >"$entries.all"
  DESTDIR=$root cmake --install "$build" --prefix "$prefix" --strip
  mkdir -p "$root$prefix/share/zelto"
  mv "$entries.all" "$root$list"
  ;;
uninstall)
  if [ ! -f "$root$list" ]; then
    echo "uninstall: nothing was installed under $root$prefix (no $root$list)" >&2
    exit 1
  fi
  # Deepest first, files before the folders that hold them.
  sort -r -k1.3 "$root$list" | while read -r kind path; do
    case $kind:$path in
      ?:"$prefix"/*) ;;
      # PREFIX and the folders above it, when install made them.
      d:"$prefix" | d:/?*) [[ $prefix == "$path"/* || $prefix == "$path" ]] || {
        echo "uninstall: $path is outside $prefix, left alone" >&2; continue; } ;;
      *) echo "uninstall: $path is outside $prefix, left alone" >&2; continue ;;
    esac
    case $kind in
      f) rm -f -- "$root$path" && echo "-- Removed: $root$path" ;;
      d) rmdir --ignore-fail-on-non-empty -- "$root$path" 2>/dev/null || true ;;
    esac
  done
  ;;
*)
  echo "usage: install.sh install PREFIX BUILD | install.sh uninstall PREFIX" >&2
  exit 2
  ;;
esac
