#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# libzelto as its users get it: installed into a fresh prefix, a C program built
# with pkg-config against the shared and against the static library, and with
# CMake's find_package; only the three functions are exported.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix

for component in libzelto libzelto-dev; do
  cmake --install "$build" --prefix "$prefix" --component $component >/dev/null
done
PKG_CONFIG_PATH=$(dirname "$(find "$prefix" -name zelto.pc)")
export PKG_CONFIG_PATH
libdir=$(pkg-config --variable=libdir zelto)
test -f "$prefix/include/zelto/zelto.h"

fail() { echo "libzelto install: $*" >&2; exit 1; }

# shellcheck disable=SC2046 # pkg-config's words are separate arguments
cc -std=c99 -Wall -Wextra -Werror "$here/c_program.c" $(pkg-config --cflags --libs zelto) -o "$tmp/shared"
readelf -d "$tmp/shared" | grep -q 'NEEDED.*\[libzelto\.so\.1\]' || fail "not linked by its SONAME"
LD_LIBRARY_PATH=$libdir "$tmp/shared"

# The archive alone, with what it needs of the C++ runtime.
# shellcheck disable=SC2046
cc -std=c99 -Wall -Werror "$here/c_program.c" $(pkg-config --cflags zelto) "$libdir/libzelto.a" \
  $(pkg-config --static --libs-only-l zelto | sed 's/-lzelto//') -o "$tmp/static"
readelf -d "$tmp/static" | grep -q 'libzelto' && fail "the static build needs the shared library"
"$tmp/static" >/dev/null

# A program linked static whole, with only what pkg-config --static names.
# shellcheck disable=SC2046
cc -std=c89 -pedantic-errors -Wall -Werror "$here/c_api_test.c" $(pkg-config --cflags zelto) \
  $(pkg-config --static --libs zelto) -static -o "$tmp/all-static"
"$tmp/all-static"

want="zelto_decode zelto_encode zelto_message"
got=$(nm -D --defined-only "$libdir/libzelto.so.1" | awk '{print $3}' | sort | xargs)
[[ $got == "$want" ]] || fail "the shared library exports: $got"
got=$(nm --defined-only -g "$libdir/libzelto.a" | awk 'NF == 3 {print $3}' | sort | xargs)
[[ $got == "$want" ]] || fail "the static library defines: $got"

cmake -S "$here/consumer" -B "$tmp/consumer" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$tmp/consumer" >/dev/null
LD_LIBRARY_PATH=$libdir "$tmp/consumer/consumer" >/dev/null
echo "libzelto install: pkg-config (shared, static) and find_package builds run"
