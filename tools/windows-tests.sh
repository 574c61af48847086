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
