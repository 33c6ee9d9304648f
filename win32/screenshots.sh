#!/usr/bin/env bash
# Screenshots of zelto.exe under Wine for the README: the main dialog after a
# decode, a warning box, the About box.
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
wine zelto.exe &
wine "\$fields" wait 30
desktop=\$(xdotool search --name 'Wine desktop' | head -1)
read -r x y < <(wine "\$fields" where | tr -d '\r')
xdotool windowfocus "\$desktop" mousemove --window "\$desktop" "\$x" "\$y" click 1
shot() {  # shot CAPTION FILE: the window and a margin of the desktop
  sleep 0.5
  read -r x y w h < <(wine "\$fields" rect "\$1" | tr -d '\r')
  import -window root -crop "\$((w + 8))x\$((h + 8))+\$((x - 4))+\$((y - 4))" +repage -strip "PNG8:$out/\$2"
}
xdotool key alt+e
shot Error error_box.png
xdotool key Return Tab Tab Tab
xdotool type --delay 20 134
xdotool key alt+d
shot ZELTO main_dialog.png
xdotool key shift+Tab shift+Tab space
shot About about_box.png
xdotool key Return alt+x
wait
SCRIPT
"$here/tests/wine.sh" run "$wine_dir" bash "$app/shoot.sh"
ls -l "$out"/*.png
