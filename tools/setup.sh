#!/usr/bin/env bash
# Sets up a Debian 12 machine for Tessary, builds it, and then starts the program or runs
# every test.
#
#   tools/setup.sh run        install what is missing, build, start the window program
#   tools/setup.sh test       install what is missing, build, run every test, and install,
#                             run and remove the Debian package
#   tools/setup.sh sanitize   the Linux tests again under AddressSanitizer + UBSan
set -euo pipefail

mode=${1:-run}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
jobs=$(nproc)

base_packages=(cmake ninja-build g++ pkg-config qt6-base-dev libzip-dev libdeflate-dev
               libpugixml-dev libcli11-dev nlohmann-json3-dev libgtest-dev libgmock-dev
               fonts-liberation)
test_packages=(python3 python3-docx python3-docxcompose python3-lxml g++-mingw-w64-x86-64
               g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine wine64
               googletest clang libclang-rt-14-dev xvfb xauth dpkg-dev file groff-base
               nsis unzip clang-format clang-tidy libreoffice-writer-nogui python3-uno)
# LibreOffice (soffice with its Python bridge) reads and writes .doc, .rtf and .odt for the
# built-in engine; the program runs without it and names what to install when a file needs it.

install_missing() {
    local missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Some packages are missing. Install them first, as root:" >&2
        echo "  apt-get install -y --no-install-recommends ${missing[*]}" >&2
        exit 1
    fi
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

configure_and_build() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
    cmake --build "$dir" -j "$jobs"
}

case "$mode" in
run)
    install_missing "${base_packages[@]}"
    configure_and_build build -DCMAKE_BUILD_TYPE=Release
    exec build/src/app/tessary
    ;;
test)
    install_missing "${base_packages[@]}" "${test_packages[@]}"
    configure_and_build build -DCMAKE_BUILD_TYPE=Release -DTESSARY_WERROR=ON
    ctest --test-dir build --output-on-failure -j "$jobs" -LE corpus
    # The Debian package of this same build: installed, run and removed.
    tools/package-test.sh build
    if [ -x tools/windows-tests.sh ]; then tools/windows-tests.sh; fi
    # The real-world corpus run: slow, so it runs once, here, in the release build.
    ctest --test-dir build --output-on-failure -L corpus
    ;;
sanitize)
    install_missing "${base_packages[@]}" "${test_packages[@]}"
    configure_and_build build-asan -DCMAKE_BUILD_TYPE=Debug -DTESSARY_WERROR=ON \
        -DTESSARY_SANITIZE=ON
    ctest --test-dir build-asan --output-on-failure -j "$jobs" -LE corpus
    ;;
*)
    echo "usage: tools/setup.sh run|test|sanitize" >&2
    exit 2
    ;;
esac
