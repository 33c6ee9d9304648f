#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Screenshots of zelto.exe under Wine for the README: the main dialog after a
# decode, a warning box, the About box, and the main dialog again at 120, 144
# and 192 dpi.
#   win32/screenshots.sh BUILD_WINDOWS_DIR OUT_DIR
set -euo pipefail
build=$(cd "$1" && pwd) out=$(mkdir -p "$2" && cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
wine_dir=$(mktemp -d)
app=$(mktemp -d)
trap '"$here/tests/wine.sh" down "$wine_dir"; rm -rf "$app"' EXIT
"$here/tests/wine.sh" up "$wine_dir"
(cd "$app" && unzip -q "$build/zelto-windows.zip")

cat >"$app/shoot.sh" <<SCRIPT
set -euo pipefail
fields="$build/cross/bin/zelto_fields.exe"
cd "$app"
start() {  # the dialog, shown and active
  wine zelto.exe &
  wine "\$fields" wait 30
  desktop=\$(xdotool search --name 'Wine desktop' | head -1)
  read -r x y < <(wine "\$fields" where | tr -d '\r')
  xdotool windowfocus "\$desktop" mousemove --window "\$desktop" "\$x" "\$y" click 1
}
decoded() {  # until the Channel field shows what was decoded
  for _ in \$(seq 50); do
    wine "\$fields" read | tr -d '\r' | grep -qx '109=[0-9]*[0-9]' && return
    sleep 0.2
  done
}
shot() {  # shot CAPTION FILE: the window and a margin of the desktop, once it is shown and drawn
  local rect="" last="" now
  for _ in \$(seq 50); do rect=\$(wine "\$fields" rect "\$1" | tr -d '\r') && break; sleep 0.2; done
  read -r x y w h <<<"\$rect"
  for _ in \$(seq 20); do
    import -window root -crop "\$((w + 8))x\$((h + 8))+\$((x - 4))+\$((y - 4))" +repage -strip "$app/shot.png"
    now=\$(md5sum <"$app/shot.png")
    [ "\$now" = "\$last" ] && break
    last=\$now
  done
  convert "$app/shot.png" "PNG8:$out/\$2"
}
start
xdotool key alt+e
shot Error error_box.png
xdotool key Return Tab Tab Tab
xdotool type --delay 20 134
xdotool key alt+d
decoded
shot ZELTO main_dialog.png
xdotool key shift+Tab shift+Tab space
shot About about_box.png
xdotool key Return alt+x
wait

for dpi in 120 144 192; do
  wine reg add 'HKCU\\Control Panel\\Desktop' /v LogPixels /t REG_DWORD /d \$dpi /f >/dev/null 2>&1
  start
  xdotool key Tab Tab Tab
  xdotool type --delay 20 134
  xdotool key alt+d
  decoded
  shot ZELTO main_dialog_\${dpi}dpi.png
  xdotool key alt+x
  wait
done
SCRIPT
"$here/tests/wine.sh" run "$wine_dir" bash "$app/shoot.sh"
ls -l "$out"/*.png
