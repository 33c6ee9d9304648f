#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The X11 clipboard both ways with a text of 10 MB, far more than one request
# carries (so it goes in increments), against xclip and xsel on Xvfb: what
# they paste is what we own, as UTF8_STRING and as STRING (Latin-1), and what
# we paste is what they own, from either target; several targets at once
# (MULTIPLE) are each answered; an owner that never answers
# leaves a paste empty, not hanging.
#
#   clipboard_test.sh <path to clipboard_probe>
set -euo pipefail
probe=$(realpath "$1")
fail() { echo "clipboard test: $*"; exit 1; }
source "$(dirname "$(realpath "$0")")/../support/xvfb.sh"
needs Xvfb xclip xsel iconv cmp
export LC_ALL=C.UTF-8
passed=0

display clip
# Ten lines of a megabyte each, digits with a Latin-1 letter and a euro sign
# (which Latin-1 lacks) at the end of each.
line=$(head -c 1048574 /dev/zero | tr '\0' 7)
for _ in $(seq 10); do printf '%sé€\n' "$line"; done >"$work/big.txt"
[ "$(stat -c %s "$work/big.txt")" -gt 10000000 ] || fail "the text is not 10 MB"
# Our STRING is Latin-1, a letter it lacks becoming "?".
sed 's/€/?/g' "$work/big.txt" | iconv -f UTF-8 -t LATIN1 >"$work/big.latin1"

# Owned by us, pasted by them.
coproc owner { exec "$probe" own "$work/big.txt"; }
# Kept: bash unsets a coprocess's variables once it has reaped it.
owner_pid=$owner_PID owner_input=${owner[1]}
pids+=($owner_pid)
read -r said <&"${owner[0]}" || fail "the probe did not own the clipboard"
[ "$said" = owned ] || fail "the probe said \"$said\""
xclip -o -selection clipboard -t TARGETS >"$work/targets"
for t in UTF8_STRING STRING TEXT TARGETS MULTIPLE; do
  grep -qx "$t" "$work/targets" || fail "the clipboard does not offer $t: $(tr '\n' ' ' <"$work/targets")"
done
passed=$((passed + 1))
xclip -o -selection clipboard -t UTF8_STRING >"$work/got"
cmp -s "$work/got" "$work/big.txt" || fail "xclip pasted $(stat -c %s "$work/got") bytes of UTF8_STRING, not the 10 MB owned"
xsel --clipboard --output >"$work/got"
cmp -s "$work/got" "$work/big.txt" || fail "xsel pasted $(stat -c %s "$work/got") bytes, not the 10 MB owned"
xclip -o -selection clipboard -t STRING >"$work/got"
cmp -s "$work/got" "$work/big.latin1" || fail "xclip pasted $(stat -c %s "$work/got") bytes of STRING, not the text in Latin-1"
passed=$((passed + 1))
eval "exec $owner_input>&-"
wait "$owner_pid" || fail "the probe ended badly"

# Several targets at once (MULTIPLE), one of them not on offer.
printf 'café' >"$work/small.txt"
coproc owner { exec "$probe" own "$work/small.txt"; }
owner_pid=$owner_PID owner_input=${owner[1]}
pids+=($owner_pid)
read -r said <&"${owner[0]}" && [ "$said" = owned ] || fail "the probe did not own the clipboard"
"$probe" multiple UTF8_STRING STRING image/png >"$work/got"
printf 'café\ncaf\xe9\nrefused\n' | cmp -s "$work/got" - || fail "MULTIPLE gave: $(od -c "$work/got" | head -3)"
eval "exec $owner_input>&-"
wait "$owner_pid" || fail "the probe ended badly"
passed=$((passed + 1))

# Owned by them, pasted by us: UTF-8 from xclip and xsel, Latin-1 from an owner of STRING alone.
xclip -i -selection clipboard -t UTF8_STRING "$work/big.txt"
until_true xclip -o -selection clipboard -t TARGETS || fail "xclip does not own the clipboard"
"$probe" paste >"$work/got"
cmp -s "$work/got" "$work/big.txt" || fail "we pasted $(stat -c %s "$work/got") bytes from xclip, not its 10 MB"
xsel --clipboard --input <"$work/big.txt"
"$probe" paste >"$work/got"
cmp -s "$work/got" "$work/big.txt" || fail "we pasted $(stat -c %s "$work/got") bytes from xsel, not its 10 MB"
xclip -i -selection clipboard -t STRING "$work/big.latin1"
until_true eval '! xclip -o -selection clipboard -t TARGETS | grep -qx UTF8_STRING' || fail "xclip does not own STRING alone"
"$probe" paste >"$work/got"
sed 's/€/?/g' "$work/big.txt" | cmp -s "$work/got" - || fail "we pasted $(stat -c %s "$work/got") bytes of Latin-1, not the text in UTF-8"
passed=$((passed + 1))

coproc hoarder { exec "$probe" hoard; }
pids+=($hoarder_PID)
read -r said <&"${hoarder[0]}" && [ "$said" = owned ] || fail "the hoarding probe did not own the clipboard"
code=0
timeout 30 "$probe" paste >"$work/got" || code=$?
[ "$code" -eq 0 ] || fail "a paste from an owner that never answers ended with $code"
[ ! -s "$work/got" ] || fail "a paste from an owner that never answers gave $(stat -c %s "$work/got") bytes"
passed=$((passed + 1))

echo "$passed passed, 0 failed"
