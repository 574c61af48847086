#!/usr/bin/env bash
# Cross-compiles the Qt-free libraries, the built-in engine, tessary.exe, tessary-insert.exe
# and their Windows tests with mingw-w64 and runs the tests under Wine in a fresh, throw-away
# Wine prefix; then makes the package and installs, runs and uninstalls it in a second
# prefix, with the window under Xvfb.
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
headless_prefix=$WINEPREFIX
export WINEDEBUG=-all
# No Mono or Gecko prompts, no menu entries of the installer's shortcuts in the home folder
# of the user who runs the tests, and no debugger: a crash fails its test instead of
# waiting on a debugger that never ends.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d;winedbg.exe=d"
export WINEARCH=win64

gui_prefix=""
xvfb_pid=""
cleanup() {
    WINEPREFIX=$headless_prefix wineserver -k 2>/dev/null || true
    WINEPREFIX=$headless_prefix wineserver -w 2>/dev/null || true
    rm -rf "$headless_prefix"
    if [ -n "$gui_prefix" ]; then
        WINEPREFIX=$gui_prefix wineserver -k 2>/dev/null || true
        rm -rf "$gui_prefix"
    fi
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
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

# A slice of the real-world corpus (every 65th readable package) through the Linux and the
# Windows build's tessary-insert: the same targets succeed, and each result holds the same
# parts. Skipped when the Linux build or the corpus is not there.
check_corpus_slice() {
    local linux=$root/build/src/cli/tessary-insert
    local corpus=${TESSARY_SHARED_DIR:-$root/../shared}/corpus
    if [ ! -x "$linux" ] || [ ! -f "$corpus/INDEX.tsv" ]; then
        echo "Corpus slice: skipped (no Linux build in build/ or no corpus)."
        return 0
    fi
    local work
    work=$(mktemp -d "$WINEPREFIX/corpus.XXXXXX")
    mkdir "$work/in" "$work/linux" "$work/windows"
    awk -F'\t' 'NR > 1 && $7 == 1 && $16 == 0 { if (n++ % 65 == 0) print n "\t" $1 "/" $2 }' \
        "$corpus/INDEX.tsv" | while IFS=$'\t' read -r number file; do
        cp "$corpus/$file" "$work/in/$number-$(basename "$file")"
    done
    local master=samples/Samples2/insert_this.doc
    # Every file of the slice inserts, so both runs must end well (a crash at exit too).
    "$linux" --quiet --master "$master" --out "$work/linux" --mode end "$work/in" ||
        { echo "Corpus slice: the Linux build's run failed" >&2; exit 1; }
    wine "$build_dir/src/cli/tessary-insert.exe" --quiet --engine builtin \
        --master "$(winepath -w "$master")" --out "$(winepath -w "$work/windows")" --mode end \
        "$(winepath -w "$work/in")" ||
        { echo "Corpus slice: the Windows build's run failed (exit $?)" >&2; exit 1; }
    local parts=$work/parts
    for result in "$work"/linux/*; do
        local name
        name=$(basename "$result")
        echo "$name: $(unzip -Z1 "$result" | sort | tr '\n' ' ')" >>"$parts.linux"
        [ -f "$work/windows/$name" ] &&
            echo "$name: $(unzip -Z1 "$work/windows/$name" | sort | tr '\n' ' ')" >>"$parts.windows"
    done
    if ! diff -u "$parts.linux" "$parts.windows" || [ "$(ls "$work/windows" | wc -l)" -ne \
        "$(ls "$work/linux" | wc -l)" ] || [ ! -s "$parts.linux" ]; then
        echo "Corpus slice: the Windows results differ from the Linux build's" >&2
        exit 1
    fi
    echo "Corpus slice: $(wc -l <"$parts.linux") results with the same parts on both builds."
}

# A display for the window: Xvfb, and a Wine prefix of its own with the X11 driver (the
# prefix above has the null driver). Both are removed on exit.
use_display() {
    local display_file
    display_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 3>"$display_file" 2>/dev/null &
    xvfb_pid=$!
    # Xvfb names its display once it is ready; one that ends instead fails the tests.
    while [ ! -s "$display_file" ]; do
        kill -0 "$xvfb_pid" 2>/dev/null || { echo "Xvfb did not start" >&2; exit 1; }
        sleep 0.1
    done
    export DISPLAY=:$(cat "$display_file")
    rm -f "$display_file"
    gui_prefix=$(mktemp -d "${TMPDIR:-/tmp}/tessary-wine-gui.XXXXXX")
    export WINEPREFIX=$gui_prefix
    wine wineboot -i >/dev/null 2>&1
}

# The window as a user meets it after installing: started from its Start-menu shortcut,
# driven through window messages by a mingw program (the first start's settings, the
# samples, a folder of the tree C:\Stapel ü picked in the folder picker, a run ending with
# "Done.") and closed. The results go to a folder with a non-ASCII name.
check_window() {
    local install=$1 out='C:\Fenster ü' scan='C:\Stapel ü' shortcut
    shortcut=$(find "$WINEPREFIX/drive_c/users" -path '*/Programs/Tessary/Tessary.lnk')
    if [ -z "$shortcut" ]; then
        echo "the installer made no Start-menu shortcut to the window" >&2
        exit 1
    fi
    local tree results
    tree=$(winepath -u "$scan")
    results=$(winepath -u "$out")
    mkdir -p "$tree/Anhänge" "$results"
    cp samples/Samples/annual_report.docx "$tree/Brief ü.docx"
    cp samples/Samples/field_study.docx "$tree/Anhänge/b.docx"
    cp samples/Samples/field_study.docx "$tree/~\$Brief ü.docx"
    touch "$tree/notes.txt"
    wine "$build_dir/tests/win/gui/tessary_gui_driver.exe" --via "$(winepath -w "$shortcut")" \
        "$install\\tessary.exe" "$out" "$scan" 'Brief ü.docx' 'Anhänge\b.docx'
    results_begin_with_master samples/Samples2/insert_this.doc "$results" samples/Samples/*.docx
    echo "Window: opened from its shortcut, listed the samples and a picked folder, inserted, closed."
}

# The window's Word path: the recording Word.Application server registered, the installed
# window started again and its run of the samples made through that server; the driver
# compares the calls it logged with the backend's sequence.
check_window_with_word() {
    local install=$1 out='C:\Word ü\' log=C:\\word-calls.log
    mkdir -p "$(winepath -u "$out")"
    wine regsvr32 /s "$(winepath -w "$build_dir/tests/win/com/tessary_word_server.dll")"
    wine "$build_dir/tests/win/gui/tessary_gui_driver.exe" --word "$log" "$install\\tessary.exe" "$out"
    echo "Window with Word: checked Word, ran the samples through it with the expected calls."
}

# The package as a user gets it: the installer run silently, the installed tessary-insert.exe
# inserting the sample master into the samples (results in a folder with a non-ASCII name),
# the installed window (when there is a display), then the uninstaller, which must leave
# nothing it installed behind.
check_installer() {
    local setup=$1 install='C:\Tessary' out='C:\Ergebnisse ü'
    wine "$setup" /S "/D=$install"
    local installed results
    installed=$(winepath -u "$install")
    results=$(winepath -u "$out")
    mkdir -p "$results"
    wine "$installed/tessary-insert.exe" --quiet --engine builtin --master "$install\\Samples2\\insert_this.doc" \
        --out "$out" --mode start "$install\\Samples"
    results_begin_with_master samples/Samples2/insert_this.doc "$results" samples/Samples/*.docx
    if [ -n "$gui_prefix" ]; then
        check_window "$install"
        check_window_with_word "$install"
    else
        echo "Window: skipped (no Xvfb)."
    fi
    # "_?=" runs the uninstaller in place, so the script can wait for it.
    wine "$installed/Uninstall.exe" /S "_?=$install"
    if [ -n "$(find "$installed" -mindepth 1 ! -name Uninstall.exe)" ] ||
        [ -n "$(find "$WINEPREFIX/drive_c/users" -path '*/Programs/Tessary*')" ] ||
        wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tessary' \
            >/dev/null 2>&1; then
        echo "the uninstaller left files, its Start-menu folder or its registry key behind" >&2
        exit 1
    fi
    echo "Installer: installed, ran the samples, uninstalled."
}

check_corpus_slice
package=$(tools/windows-package.sh "$build_dir")
if command -v Xvfb >/dev/null; then use_display; fi
check_installer "$(sed -n 2p <<<"$package")"
