#!/usr/bin/env bash
# Cross-compiles the Qt-free libraries, the built-in engine, tessary-insert.exe and their
# Windows tests with mingw-w64 and runs the tests under Wine in a fresh, throw-away Wine
# prefix.
#
#   tools/windows-tests.sh [extra ctest arguments...]
#
# TESSARY_MINGW_BUILD_DIR picks the build folder (default build-mingw); TESSARY_JOBS the
# number of parallel jobs (default: the number of processors).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
build_dir=${TESSARY_MINGW_BUILD_DIR:-build-mingw}
jobs=${TESSARY_JOBS:-$(nproc)}

# libzip and pugixml for the built-in engine, built once per source version.
deps=$(tools/windows-deps.sh "$build_dir")
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DTESSARY_WERROR=ON -DTESSARY_WINDOWS_DEPS="$deps" >/dev/null
cmake --build "$build_dir" -j "$jobs"

WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/tessary-wine.XXXXXX")
export WINEPREFIX
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64

cleanup() {
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    rm -rf "$WINEPREFIX"
}
trap cleanup EXIT

# A persistent server and a booted prefix, so that no test waits on Wine's background
# processes holding its output pipe.
# The null graphics driver must be in place before the prefix boots, or Wine's RPC service
# (behind the running object table) does not start; hence the second boot.
wineserver -p
wine wineboot -i >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true
wineserver -p
wine wineboot >/dev/null 2>&1

# An empty drive T: for the tests that walk a drive root.
mkdir "$WINEPREFIX/test-drive"
ln -s "$WINEPREFIX/test-drive" "$WINEPREFIX/dosdevices/t:"
export TESSARY_TEST_DRIVE=T:

ctest --test-dir "$build_dir" --output-on-failure -j "$jobs" "$@"

# True when every result in folder begins with the master's first paragraph and still holds
# its target's first paragraph.
results_begin_with_master() {
    /usr/bin/python3 - "$@" <<'PYTHON'
import sys, pathlib, docx
def texts(path): return [p.text for p in docx.Document(path).paragraphs]
master, out, targets = sys.argv[1], pathlib.Path(sys.argv[2]), sys.argv[3:]
first = texts(master)[0]
for target in targets:
    result = texts(out / pathlib.Path(target).name)
    if result[0] != first or texts(target)[0] not in result:
        sys.exit(f"{target}: the result does not begin with the master")
PYTHON
}

# The package as a user gets it: the installer run silently, the installed tessary-insert.exe
# inserting the sample master into the samples (results in a folder with a non-ASCII name),
# then the uninstaller, which must leave nothing it installed behind.
check_installer() {
    local setup=$1 install='C:\Tessary' out='C:\Ergebnisse ü'
    wine "$setup" /S "/D=$install"
    local installed results
    installed=$(winepath -u "$install")
    results=$(winepath -u "$out")
    mkdir -p "$results"
    # The built-in engine: the Word tests left their recording server registered.
    wine "$installed/tessary-insert.exe" --quiet --engine builtin --master "$install\\Samples2\\insert_this.doc" \
        --out "$out" --mode start "$install\\Samples"
    results_begin_with_master samples/Samples2/insert_this.doc "$results" samples/Samples/*.docx
    # "_?=" runs the uninstaller in place, so the script can wait for it.
    wine "$installed/Uninstall.exe" /S "_?=$install"
    if [ -n "$(find "$installed" -mindepth 1 ! -name Uninstall.exe)" ] ||
        wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tessary' \
            >/dev/null 2>&1; then
        echo "the uninstaller left files or its registry key behind" >&2
        exit 1
    fi
    echo "Installer: installed, ran the samples, uninstalled."
}

package=$(tools/windows-package.sh "$build_dir")
check_installer "$(sed -n 2p <<<"$package")"
