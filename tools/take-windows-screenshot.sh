#!/usr/bin/env bash
# Takes the README's screenshot of the Windows window under Wine:
#   docs/windows-main-window.png   tessary.exe with the samples listed, title bar included
#
#   tools/take-windows-screenshot.sh [mingw build folder]
#
# Needs the mingw build (tools/windows-tests.sh makes it), xvfb, python3-pil and fonts-wine. The window
# runs in a throw-away Wine prefix whose virtual desktop draws the title bar.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$root/build-mingw}" && pwd)
driver=$build/tests/win/gui/tessary_gui_driver.exe
[ -f "$build/src/win/tessary.exe" ] && [ -f "$driver" ] ||
    { echo "Build the Windows programs first: tools/windows-tests.sh" >&2; exit 1; }

export WINEPREFIX WINEDEBUG=-all WINEARCH=win64
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d;winedbg.exe=d"
WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/tessary-wine-shot.XXXXXX")
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 3>"$display_file" 2>/dev/null &
xvfb_pid=$!
trap 'wineserver -k 2>/dev/null || true; kill "$xvfb_pid" 2>/dev/null || true;
      rm -rf "$WINEPREFIX" "$display_file"' EXIT
while [ ! -s "$display_file" ]; do sleep 0.1; done
export DISPLAY=:$(cat "$display_file")

wine wineboot -i >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null
wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f >/dev/null
# Wine draws the title bar's buttons with its Marlett font (package fonts-wine), when the
# prefix has it.
if [ -f /usr/share/wine/fonts/marlett.ttf ]; then
    cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
fi
# The desktop is made when Wine starts: start it again.
wineserver -k
wineserver -w
folder=$(winepath -u 'C:\Tessary')
mkdir -p "$folder" "$(winepath -u 'C:\Results')"
cp "$build/src/win/tessary.exe" "$folder/"
cp -r "$root/samples/Samples" "$root/samples/Samples2" "$folder/"

# The program the driver leaves open keeps the driver's output open: it goes to a file.
wine "$driver" --show 'C:\Tessary\tessary.exe' 'C:\Results\' >"$WINEPREFIX/place.txt"
read -r left top width height < <(tail -n 1 "$WINEPREFIX/place.txt" | tr -d '\r')
# Let the window finish painting after the last change.
sleep 2
/usr/bin/python3 - "$left" "$top" "$width" "$height" "$root/docs/windows-main-window.png" <<'PY'
import sys
from PIL import ImageGrab
left, top, width, height = map(int, sys.argv[1:5])
screen = ImageGrab.grab(xdisplay=None)
screen.crop((left, top, left + width, top + height)).save(sys.argv[5], optimize=True)
PY
echo "docs/windows-main-window.png"
