#!/usr/bin/env bash
# Builds the document engine's libraries for 64-bit Windows (libzip, libdeflate and pugixml,
# static, x86_64-w64-mingw32) from Debian's own source packages, into a prefix inside the build
# folder. They are the same source versions as the installed Linux packages (libzip-dev,
# libdeflate-dev, libpugixml-dev), and the prefix is named after them, so a second run reuses
# it.
#
#   tools/windows-deps.sh [BUILD_DIR]     default build-mingw; prints the prefix
#
# The source packages come from the machine's own apt sources: their entries are copied as
# deb-src entries into a private apt configuration, so nothing of the system's apt changes.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=$(mkdir -p "${1:-$root/build-mingw}" && cd "${1:-$root/build-mingw}" && pwd)
jobs=${TESSARY_JOBS:-$(nproc)}
work=$build_dir/windows-deps
toolchain=$root/cmake/mingw-w64.cmake
mingw_root=/usr/x86_64-w64-mingw32

fail() {
    echo "windows-deps: $*" >&2
    exit 1
}

source_version() {
    local version
    version=$(dpkg-query -W -f='${source:Version}' "$1" 2>/dev/null) ||
        fail "$1 is not installed; the Windows build uses the same version (tools/setup.sh test)."
    echo "$version"
}

libzip_version=$(source_version libzip-dev)
libdeflate_version=$(source_version libdeflate-dev)
pugixml_version=$(source_version libpugixml-dev)
prefix=$work/prefix-libzip-$libzip_version-libdeflate-$libdeflate_version-pugixml-$pugixml_version
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

[ -f $mingw_root/lib/libz.a ] || fail "no static zlib for mingw-w64 (libz-mingw-w64-dev)."
command -v dpkg-source >/dev/null || fail "dpkg-source is missing (dpkg-dev)."

# The deb entries of a one-line sources.list, as deb-src entries.
one_line_sources() {
    sed -n -E 's/^[[:space:]]*deb[[:space:]]+/deb-src /p' "$1"
}

# The stanzas of a deb822 .sources file whose types include deb, as deb-src stanzas.
deb822_sources() {
    awk '
        function flush() {
            if (stanza != "" && is_deb && enabled) printf "%sTypes: deb-src\n\n", stanza
            stanza = ""; is_deb = 0; enabled = 1
        }
        BEGIN { enabled = 1 }
        /^[[:space:]]*$/ { flush(); next }
        /^#/ { next }
        tolower($1) == "types:" { for (i = 2; i <= NF; i++) if ($i == "deb") is_deb = 1; next }
        tolower($1) == "enabled:" { enabled = (tolower($2) != "no"); next }
        { stanza = stanza $0 "\n" }
        END { flush() }
    ' "$1"
}

write_private_apt() {
    local apt=$1
    rm -rf "$apt"
    mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/cache/archives/partial"
    : >"$apt/sources.list"
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        deb822_sources /etc/apt/sources.list.d/debian.sources >"$apt/sources.list.d/debian.sources"
    fi
    if [ -f /etc/apt/sources.list ]; then
        one_line_sources /etc/apt/sources.list >"$apt/sources.list"
    fi
    [ -s "$apt/sources.list" ] || [ -s "$apt/sources.list.d/debian.sources" ] ||
        fail "no Debian entries in /etc/apt/sources.list.d/debian.sources or /etc/apt/sources.list."
    cat >"$apt/apt.conf" <<EOF
Dir::Etc::SourceList "$apt/sources.list";
Dir::Etc::SourceParts "$apt/sources.list.d";
Dir::State::Lists "$apt/lists";
Dir::Cache "$apt/cache";
Dir::Cache::pkgcache "";
Dir::Cache::srcpkgcache "";
Debug::NoLocking "true";
APT::Sandbox::User "$(id -un)";
EOF
}

# Downloads the source packages into dir and unpacks them there.
fetch_sources() {
    local dir=$1 apt=$work/apt
    write_private_apt "$apt"
    export APT_CONFIG=$apt/apt.conf
    apt-get -qq update >"$work/apt-update.log" 2>&1 ||
        fail "apt-get update failed; see $work/apt-update.log."
    rm -rf "$dir"
    mkdir -p "$dir"
    (cd "$dir" && apt-get -qq source --download-only \
        "libzip=$libzip_version" "libdeflate=$libdeflate_version" \
        "pugixml=$pugixml_version") >"$work/apt-source.log" 2>&1 ||
        fail "downloading the source packages failed; see $work/apt-source.log."
    unset APT_CONFIG
    for dsc in "$dir"/*.dsc; do
        (cd "$dir" && dpkg-source --no-check -x "$(basename "$dsc")") >/dev/null ||
            fail "cannot unpack $dsc."
    done
}

# The folder dpkg-source unpacked a source package into (NAME-UPSTREAM_VERSION).
unpacked() {
    local dirs=("$sources/$1"-*/)
    [ -d "${dirs[0]}" ] || fail "no unpacked $1 sources in $sources."
    echo "${dirs[0]%/}"
}

# Configures, builds and installs one CMake project into the prefix.
build_static() {
    local source=$1 name=$2
    shift 2
    cmake -S "$source" -B "$work/build-$name" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
        -DCMAKE_C_COMPILER_LAUNCHER= -DCMAKE_CXX_COMPILER_LAUNCHER= "$@" \
        >"$work/build-$name.log" 2>&1 &&
        cmake --build "$work/build-$name" -j "$jobs" --target install \
            >>"$work/build-$name.log" 2>&1 ||
        fail "building $name failed; see $work/build-$name.log."
}

# libdeflate builds with its own makefile, which names a mingw static library
# libdeflatestatic.lib; it goes into the prefix under the usual name.
build_libdeflate() {
    local source=$1
    make -C "$source" -j "$jobs" CC=x86_64-w64-mingw32-gcc-posix AR=x86_64-w64-mingw32-ar \
        libdeflatestatic.lib >"$work/build-libdeflate.log" 2>&1 ||
        fail "building libdeflate failed; see $work/build-libdeflate.log."
    install -D -m644 "$source/libdeflatestatic.lib" "$prefix/lib/libdeflate.a"
    install -D -m644 "$source/libdeflate.h" "$prefix/include/libdeflate.h"
}

mkdir -p "$work"
sources=$work/sources
fetch_sources "$sources"
rm -rf "$prefix"
build_static "$(unpacked libzip)" libzip \
    -DZLIB_INCLUDE_DIR=$mingw_root/include -DZLIB_LIBRARY=$mingw_root/lib/libz.a \
    -DENABLE_WINDOWS_CRYPTO=ON -DENABLE_OPENSSL=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF \
    -DENABLE_COMMONCRYPTO=OFF -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF \
    -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF
build_static "$(unpacked pugixml)" pugixml -DPUGIXML_BUILD_TESTS=OFF
build_libdeflate "$(unpacked libdeflate)"
rm -rf "$sources" "$work"/build-libzip "$work"/build-pugixml
touch "$prefix/.complete"
echo "$prefix"
