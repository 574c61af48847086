#!/usr/bin/env bash
# Makes the Debian package from an existing build, installs it as a user would, runs what it
# installed and removes it again.
#
#   tools/package-test.sh [BUILD_DIR]     (default: build, configured and built already)
#
# Needs root (apt-get). The package must not be installed already: the test would replace the
# copy in use and then remove it.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)

if [ "$(id -u)" -ne 0 ]; then
    echo "package test skipped: installing a package needs root" >&2
    exit 0
fi
if dpkg-query -W -f='${Status}' tessary 2>/dev/null | grep -q 'install ok installed'; then
    echo "package test refused: tessary is installed already and would be replaced" >&2
    exit 1
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/tessary-package.XXXXXX")
window_pid=
cleanup() {
    [ -n "$window_pid" ] && kill "$window_pid" 2>/dev/null || true
    if dpkg-query -W -f='${Status}' tessary 2>/dev/null | grep -q 'install ok installed'; then
        DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq --purge tessary >/dev/null
    fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "package test failed: $*" >&2
    exit 1
}

rm -f "$build"/tessary_*.deb
cmake --build "$build" --target package >/dev/null
debs=("$build"/tessary_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one tessary_*.deb in $build"
echo "package test: installing ${debs[0]##*/}"
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${debs[0]}" \
    >/dev/null

for file in /usr/bin/tessary /usr/bin/tessary-insert /usr/share/man/man1/tessary-insert.1.gz \
    /usr/share/doc/tessary/copyright /usr/share/applications/tessary.desktop \
    /usr/share/icons/hicolor/256x256/apps/tessary.png /usr/share/tessary/Samples2/insert_this.doc; do
    [ -f "$file" ] || fail "$file was not installed"
done

# The installed command on the installed samples, as the manual page's first example.
mkdir "$work/out"
/usr/bin/tessary-insert --quiet --master /usr/share/tessary/Samples2/insert_this.doc \
    --out "$work/out" --mode end --json "$work/summary.json" /usr/share/tessary/Samples ||
    fail "tessary-insert did not insert into every sample"
results=$(find "$work/out" -name '*.docx' | wc -l)
[ "$results" -eq 4 ] || fail "tessary-insert wrote $results results instead of 4"
# Read whole before matching: grep -q stops reading at the first match, and under pipefail the
# writer's broken pipe would fail the check.
help=$(/usr/bin/tessary-insert --help) || fail "--help ended with an error"
grep -q '^usage: tessary-insert' <<<"$help" || fail "--help does not begin with the usage line"

# The installed window program, offscreen, with fresh settings: it must load (its first start
# writes its settings) and still be running then, until it is stopped. The wait's deadline is
# generous; a window that loads early ends it at once.
mkdir "$work/home"
settings="$work/home/.config/Brackwater/Tessary.ini"
HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" QT_QPA_PLATFORM=offscreen \
    /usr/bin/tessary >"$work/window.log" 2>&1 &
window_pid=$!
deadline=$((SECONDS + 300))
while [ ! -s "$settings" ] && kill -0 "$window_pid" 2>/dev/null && [ $SECONDS -lt $deadline ]; do
    sleep 0.1
done
if ! kill -0 "$window_pid" 2>/dev/null; then
    wait "$window_pid" && status=0 || status=$?
    window_pid=
    cat "$work/window.log" >&2
    fail "tessary ended by itself (status $status)"
fi
[ -s "$settings" ] || fail "tessary did not write its settings at its first start"
kill "$window_pid"
wait "$window_pid" 2>/dev/null || true
window_pid=

DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq --purge tessary >/dev/null
[ ! -e /usr/bin/tessary-insert ] || fail "tessary-insert is left after the package was removed"
echo "package test: installed, ran and removed ${debs[0]##*/}"
