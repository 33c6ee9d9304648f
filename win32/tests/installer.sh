#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The installer as a Windows user meets it, in a Wine prefix of its own: an
# older build's .msi installed quietly, then this one over it (the older one
# goes), the files under Program Files, the entry in the installed programs and
# its icon, the Start-menu entry starting the installed zelto.exe, which shows
# its dialog and ends with 0 on Exit; then the uninstall, which leaves nothing.
#   installer.sh MSI WXS BIN_DIR ICON ZELTO_FIELDS_EXE
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

if [ "${1:-}" != steps ]; then
  dir=$(mktemp -d)
  trap 'bash "$here/wine.sh" down "$dir/wine"; rm -rf "$dir"' EXIT
  bash "$here/wine.sh" up "$dir/wine"
  bash "$here/wine.sh" run "$dir/wine" bash "$0" steps "$dir" "$@"
  exit
fi

dir=$2 msi=$3 wxs=$4 bin=$5 icon=$6 fields=$7
version=$(basename "$msi" .msi)
version=${version#zelto-}
# zelto-VERSION.msi is the 64-bit installer, zelto-VERSION-x86.msi the 32-bit one.
arch=x64
[[ $version == *-x86 ]] && arch=x86 version=${version%-x86}
# shellcheck source=expect.sh
. "$here/expect.sh"
msiexec() { timeout 120 wine msiexec "$@" /qn; }
# The registry as a program of the prefix's own kind sees it: where 32-bit
# Wine is installed too, `wine reg` is the 32-bit one, which a 64-bit Windows
# shows the 32-bit view.
view=/reg:64
[ "$WINEARCH" = win32 ] && view=/reg:32
reg_query() { wine reg query "$@" "$view"; }

# An older build: the same package at version 0.9, with a product code of its own.
ln -s "$bin" "$dir/bin"
cp "$icon" "$dir/icon_1.ico"
(cd "$dir" && wixl -a "$arch" -D Arch="$arch" -D Version=0.9 -D ProductCode="$(cat /proc/sys/kernel/random/uuid)" \
  -D Bin=bin -D Icon=icon_1.ico -o old.msi "$wxs" 2>/dev/null)

# "VERSION|PUBLISHER" of each entry named ZELTO in the installed programs.
entries() {
  reg_query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null | tr -d '\r' |
    awk '/^HKEY/ { if (name == "ZELTO") print version "|" publisher; name = version = publisher = "" }
         { value = $0; sub(/^ *[A-Za-z]+ +REG_[A-Z_]+ +/, "", value) }
         $1 == "DisplayName" { name = value }
         $1 == "DisplayVersion" { version = value }
         $1 == "Publisher" { publisher = value }
         END { if (name == "ZELTO") print version "|" publisher }'
}
folder="$WINEPREFIX/drive_c/Program Files/ZELTO"
# Wine's installer puts a per-machine Start-menu entry into the user's Programs
# folder; Windows puts it into the common one.
shortcuts() { find "$WINEPREFIX/drive_c" -name ZELTO.lnk -path '*/Start Menu/Programs/*' | wc -l; }

rc=0; msiexec /i "$dir/old.msi" || rc=$?
expect "the older build installs" 0 "$rc"
expect "its entry" "0.9|ZELTO developers" "$(entries)"

rc=0; msiexec /i "$msi" || rc=$?
expect "this build installs over it" 0 "$rc"
expect "one entry, this version's" "$version|ZELTO developers" "$(entries)"
for f in zelto.exe bwcc.dll zelto-cli.exe; do
  same=no; cmp -s "$bin/$f" "$folder/$f" && same=yes
  expect "Program Files\\ZELTO\\$f is this build's" yes "$same"
done
expect "nothing else in the folder" 3 "$(find "$folder" -mindepth 1 | wc -l)"
product_icon() {
  reg_query 'HKLM\Software\Classes\Installer\Products' /s 2>/dev/null | tr -d '\r' |
    sed -n 's/^ *ProductIcon *REG_SZ *//p'
}
product_icon=$(product_icon)
same=no; [ -n "$product_icon" ] && cmp -s "$icon" "$(winepath -u "$product_icon" 2>/dev/null)" && same=yes
expect "the entry's icon is ICON_1" yes "$same"
expect "one Start-menu entry" 1 "$(shortcuts)"

# Started from the Start menu, as a user would.
lnk=$(find "$WINEPREFIX/drive_c" -name ZELTO.lnk -path '*/Start Menu/Programs/*' | head -1)
# start's own exit code is not the program's (Wine 10's start /wait returns at
# once for a shortcut): the code is read from the program's process.
wine start "$(winepath -w "$lnk")" &
pid=$!
timeout 180 wine "$fields" wait 150 >/dev/null || true
expect "the entry starts the installed program" 'C:\Program Files\ZELTO\zelto.exe' \
  "$(timeout 30 wine "$fields" program | tr -d '\r')"
expect "exit code after Exit" 0 "$(timeout 180 wine "$fields" exit 103 | tr -d '\r')"
wait "$pid" || true

rc=0; msiexec /x "$msi" || rc=$?
expect "the uninstall" 0 "$rc"
expect "no entry left" "" "$(entries)"
expect "no installer record left" "" "$(product_icon)"
[ -n "$product_icon" ] && expect "its icon removed" "" "$(ls "$(winepath -u "$product_icon" 2>/dev/null)" 2>/dev/null)"
gone=yes; [ -e "$folder" ] && gone=no
expect "Program Files\\ZELTO removed" yes "$gone"
expect "no Start-menu entry left" 0 "$(shortcuts)"
verdict
