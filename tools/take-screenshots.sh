#!/usr/bin/env bash
# Takes the README's screenshots of the real window under a virtual X server:
#   docs/main-window.png    the window as it opens, with fresh settings
#   docs/scanned-folder.png after "Load Sample/Example Files" has listed the sample folder
#
#   tools/take-screenshots.sh [build folder]      (needs xvfb, xauth and imagemagick)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
program=${1:-$root/build}/src/app/tessary
[ -x "$program" ] || { echo "Build the program first: $program" >&2; exit 1; }
if [ -z "${TESSARY_SCREENSHOT_DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24" env TESSARY_SCREENSHOT_DISPLAY=1 "$0" "$@"
fi

home=$(mktemp -d)
trap 'rm -rf "$home"; kill "$pid" 2>/dev/null || true' EXIT
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DESKTOP_DIR=$home/Desktop
mkdir -p "$home/Desktop"

"$program" &
pid=$!
sleep 3
capture() {
    # The window is 536 x 498 and centred on the 1024 x 768 screen.
    import -window root -crop 536x498+244+135 +repage "$root/docs/$1"
}
capture main-window.png

# Click "Load Sample/Example Files", answer No to the question, move the pointer away.
/usr/bin/python3 - <<'PY'
import ctypes, time
x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
xtst = ctypes.cdll.LoadLibrary("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
display = ctypes.c_void_p(x11.XOpenDisplay(None))
def click(x, y):
    xtst.XTestFakeMotionEvent(display, -1, x, y, 0)
    xtst.XTestFakeButtonEvent(display, 1, 1, 0)
    xtst.XTestFakeButtonEvent(display, 1, 0, 0)
    x11.XFlush(display)
    time.sleep(1.5)
def key(name):
    code = x11.XKeysymToKeycode(display, x11.XStringToKeysym(name.encode()))
    xtst.XTestFakeKeyEvent(display, code, 1, 0)
    xtst.XTestFakeKeyEvent(display, code, 0, 0)
    x11.XFlush(display)
    time.sleep(1.5)
click(244 + 272 + 128, 135 + 217 + 13)   # PushButton5
key("Escape")                             # "No" in the question box
xtst.XTestFakeMotionEvent(display, -1, 1000, 750, 0)
x11.XFlush(display)
time.sleep(1)
PY
capture scanned-folder.png
