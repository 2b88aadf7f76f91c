#!/usr/bin/env bash
# Qt 6 for 64-bit Windows, cross-built with MinGW-w64 from Debian's own source package qt6-base
# (the host Qt's version, with Debian's patches), once per machine: the window's Windows build
# links against it. Prints the install folder (the last line of its output).
#
# The build is kept outside the work tree, in
#   ${XDG_CACHE_HOME:-$HOME/.cache}/tableau-absences/qt6-mingw-KEY
# where KEY sums up what makes it: the source version, the configure line, Debian's patches and
# the MinGW compiler's version. A folder whose key matches is reused as it is; any change makes a
# new one. To clear the cache: rm -rf "${XDG_CACHE_HOME:-$HOME/.cache}/tableau-absences/qt6-mingw-"*
#
# Only Core, Gui, Widgets, Concurrent and Test are built, with the qwindows platform plugin and
# the windowsvista style; every other part is off, which keeps the build to about 50 CPU-minutes.
# The source comes through an apt configuration of our own (a deb-src list of Debian's archive);
# nothing in /etc/apt is changed.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
ensure_packages g++-mingw-w64-x86-64-posix cmake ninja-build perl dpkg-dev qt6-base-dev \
    qt6-base-dev-tools gnupg

log() { echo "$@" >&2; }
cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/tableau-absences
version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
compiler=$(x86_64-w64-mingw32-g++-posix --version | head -1)

# The toolchain Qt is built with, kept in the install, which the window's build does not use
# (it chain-loads cmake/mingw-w64-x86_64.cmake instead).
toolchain='set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)'

# The host's Qt gives the tools (moc, rcc, uic); the parts off are those the window does not use.
# OpenGL stays on: the windows platform plugin of 6.4 does not compile without it.
# 3rdparty/wintab is not in Debian's source (+dfsg), hence no tablet events; DirectWrite 3 needs
# Direct2D in 6.4 (qwindows.dll does not link without it).
options=(
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_xml=OFF -DFEATURE_dbus=OFF
    -DFEATURE_printsupport=OFF -DFEATURE_vulkan=OFF -DFEATURE_freetype=OFF
    -DFEATURE_fontconfig=OFF -DFEATURE_icu=OFF -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF
    -DFEATURE_direct2d=OFF -DFEATURE_directwrite3=OFF -DFEATURE_tabletevent=OFF
    -DFEATURE_zstd=OFF -DFEATURE_testlib_selfcover=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_png=OFF -DFEATURE_system_doubleconversion=OFF
)

# The apt configuration of our own: Debian's archive as deb-src, the host's keyring.
apt_dir=$cache_root/apt
apt_options=(-o "Dir::Etc::sourcelist=$apt_dir/sources.list" -o Dir::Etc::sourceparts=-
             -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
             -o APT::Sandbox::User=root)
fetch_source() { # fetch_source DIR: Debian's source, unpacked with its patches applied, in DIR
    local mirror
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
    # The mirror the host's own lists name.
    mirror=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources \
            2>/dev/null | awk '$1 == "URIs:" || $1 == "deb" { for (i = 2; i <= NF; i++) \
                if ($i ~ /^https?:\/\/.*\/debian\/?$/) { print $i; exit } }' || true)
    mirror=${mirror:-http://deb.debian.org/debian}
    printf 'deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] %s bookworm main\n' \
        "${mirror%/}" >"$apt_dir/sources.list"
    printf 'deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] %s bookworm-updates main\n' \
        "${mirror%/}" >>"$apt_dir/sources.list"
    apt-get "${apt_options[@]}" -qq update >&2
    (cd "$1" && apt-get "${apt_options[@]}" -qq source "qt6-base=$version" >&2)
}

# The key: the source version, the configure line and toolchain, the patches, the compiler.
patches_sum() { # the patches of an unpacked source, summed
    (cd "$1/debian/patches" && cat series $(grep -v '^#' series)) | sha256sum | cut -c1-16
}
key_of() { # key_of PATCHES_SUM
    printf '%s\n' "$version" "${options[@]}" "$toolchain" "$1" "$compiler" | sha256sum | cut -c1-16
}

# The patches' sum is known from the source; a previous build records it next to itself, so a
# warm cache needs no download.
recorded=$cache_root/qt6-mingw-patches-$version
if [ -f "$recorded" ]; then
    prefix=$cache_root/qt6-mingw-$(key_of "$(cat "$recorded")")
    if [ -f "$prefix/.complete" ]; then
        log "== Qt for MinGW: reused $prefix"
        echo "$prefix"
        exit 0
    fi
fi

mkdir -p "$cache_root"
work=$(mktemp -d "$cache_root/qt6-mingw-build.XXXXXX")
trap 'rm -rf "$work"' EXIT
log "== Qt for MinGW: Debian's qt6-base $version"
fetch_source "$work"
source_dir=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -1)
sum=$(patches_sum "$source_dir")
prefix=$cache_root/qt6-mingw-$(key_of "$sum")
if [ -f "$prefix/.complete" ]; then
    printf '%s\n' "$sum" >"$recorded"
    log "== Qt for MinGW: reused $prefix"
    echo "$prefix"
    exit 0
fi
printf '%s\n' "$toolchain" >"$work/toolchain.cmake"
jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8
log "== Qt for MinGW: configure and build ($jobs jobs), into $prefix"
cmake -S "$source_dir" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$work/toolchain.cmake" \
    -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}" >"$work/configure.log" 2>&1 \
    || { tail -50 "$work/configure.log" >&2; exit 1; }
cmake --build "$work/build" -j "$jobs" >"$work/build.log" 2>&1 \
    || { grep -B2 -A10 -m3 'FAILED\|error:' "$work/build.log" >&2; exit 1; }
# Installed into a staging folder then moved in place, so that a half install is never reused.
rm -rf "$prefix"
DESTDIR=$work/stage cmake --install "$work/build" --strip >/dev/null
mv "$work/stage$prefix" "$prefix"
cp "$work/toolchain.cmake" "$prefix/toolchain.cmake"
mkdir -p "$prefix/share/licenses"
find "$source_dir" -maxdepth 2 -path "*LICENSE*" -type f -exec cp {} "$prefix/share/licenses/" \;
printf '%s\n' "$version" "${options[@]}" "$compiler" "$sum" >"$prefix/.complete"
printf '%s\n' "$sum" >"$recorded"
log "== Qt for MinGW: $(du -sh "$prefix" | cut -f1) in $prefix"
echo "$prefix"
