#!/usr/bin/env bash
# Makes the Windows package from the mingw-w64 build:
#   dist/Tessary-VERSION-windows-x64.zip        the build's package target: tessary.exe (the
#                                               window), tessary-insert.exe, the samples, a
#                                               read-me, licence and notices
#   dist/Tessary-VERSION-windows-x64-setup.exe  an installer (NSIS) of the same files, with a
#                                               Start-menu folder and an uninstaller
#
#   tools/windows-package.sh [BUILD_DIR]     default build-mingw; prints the two files
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
build_dir=${1:-build-mingw}
jobs=${TESSARY_JOBS:-$(nproc)}

deps=$(tools/windows-deps.sh "$build_dir")
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DTESSARY_WERROR=ON -DTESSARY_WINDOWS_DEPS="$deps" >/dev/null
cmake --build "$build_dir" -j "$jobs" --target package >/dev/null

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
name=Tessary-$version-windows-x64
mkdir -p dist
cp "$build_dir/$name.zip" dist/

# The installer holds the zip's files.
staging=$build_dir/installer
rm -rf "$staging"
mkdir -p "$staging"
(cd "$staging" && unzip -q "$root/dist/$name.zip")
folder=$(cd "$staging/$name" && pwd)
makensis -V2 -DVERSION="$version" -DSOURCE="$folder" -DOUTFILE="$root/dist/$name-setup.exe" \
    packaging/windows/tessary.nsi >/dev/null
echo "dist/$name.zip"
echo "dist/$name-setup.exe"
