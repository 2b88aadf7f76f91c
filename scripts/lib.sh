# Shared helpers of the project's scripts. Source it; do not run it.

# Root, or sudo for the package installs.
if [ "$(id -u)" -eq 0 ]; then SUDO=(); else SUDO=(sudo); fi

_apt_updated=0

# Installs the Debian packages that are not installed yet; does nothing when all are.
ensure_packages() {
    local missing=() pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' \
            || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "== installation des paquets : ${missing[*]}"
    if [ "$_apt_updated" -eq 0 ]; then
        "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq -o DPkg::Lock::Timeout=600
        _apt_updated=1
    fi
    "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
        -o DPkg::Lock::Timeout=600 \
        --no-install-recommends "${missing[@]}" >/dev/null
}

# What the ordinary build needs: compilers, CMake, Ninja, GoogleTest, Google Benchmark, Qt 6,
# scdoc (the manual pages); and the metric-compatible Arial that the window draws the table with,
# as browsers on Debian do.
BUILD_PACKAGES=(g++ cmake ninja-build pkg-config scdoc libgtest-dev libgmock-dev libbenchmark-dev
                qt6-base-dev qt6-translations-l10n qt6-qpa-plugins libgl-dev libxcb1-dev
                fonts-liberation2)

# What the converter's tests need beyond the build: the French locale, in which the system's
# messages (why a file cannot be read) are checked.
CONVERTER_TEST_PACKAGES=(locales-all libc-l10n)

# What the window's end-to-end tests need: an X server, a window manager and its properties
# (xprop), the clipboard and mouse tools, screenshots, the process tools (pgrep); Chromium
# with the font that it and the window draw Arial with, for the view's geometry; and the
# accessibility bus with its Python reader, in a session bus, for what screen readers read.
WINDOW_TEST_PACKAGES=(xvfb openbox x11-utils xclip xdotool imagemagick procps chromium
                      at-spi2-core python3-pyatspi dbus dbus-x11
                      fonts-liberation2)

# What the window's tests under Wayland compositors need: GNOME's compositor (mutter) with the
# Python bindings that drive its remote desktop API, a wlroots compositor (sway), Qt's Wayland
# platform, the Wayland clipboard and key tools, and the session bus. Once qt6-wayland is
# installed, Qt picks Wayland by itself wherever WAYLAND_DISPLAY is set: the tests under Xvfb name
# their platform (QT_QPA_PLATFORM=xcb).
WAYLAND_TEST_PACKAGES=(mutter sway qt6-wayland wl-clipboard wtype python3-gi dbus libxkbcommon0)

# What the screen-reader tests need beyond the window's: Orca, speech-dispatcher with espeak-ng
# (sound dropped by libao's null driver, for there is no sound card), the French locale Orca
# speaks in (tests/screen-reader/orca-lib.sh).
SCREEN_READER_PACKAGES=(orca speech-dispatcher speech-dispatcher-espeak-ng
                        speech-dispatcher-audio-plugins libao4 espeak-ng locales-all)

# The build folders are those of the presets of CMakePresets.json: development (build/: every
# part, test and benchmark), release (build-pkg/), converter (build-c/), sanitizers (build-asan/),
# fuzz (build-fuzz/), windows-cross (build-mingw/), windows-window (build-mingw-window/), web
# (build-web/). Each configure sets the preset's options again, whatever an earlier configure left
# in the cache.

# The hardening of a Debian package, as dpkg-buildflags gives it on this system with every
# hardening feature (hardening=+all adds -z now to the defaults: _FORTIFY_SOURCE=2,
# -fstack-protector-strong, -Wformat -Werror=format-security, -z relro; GCC builds PIE by
# default), and what Debian 13's gives beside on amd64: stack clash protection and control-flow
# protection (-fcf-protection), each where the compiler takes it and dpkg-buildflags does not
# already give it. As CMake options, one a line: mapfile -t options < <(hardening_options)
hardening_options() {
    local cppflags cxxflags ldflags flag
    cppflags=$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CPPFLAGS)
    cxxflags=$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CXXFLAGS)
    ldflags=$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get LDFLAGS)
    for flag in -fstack-clash-protection -fcf-protection; do
        [[ " $cxxflags " == *" $flag"[\ =]* ]] && continue
        if echo 'int main() { return 0; }' \
            | "${CXX:-c++}" -x c++ -Werror "$flag" -o /dev/null - 2>/dev/null; then
            cxxflags+=" $flag"
        fi
    done
    printf '%s\n' "-DCMAKE_CXX_FLAGS=$cppflags $cxxflags" "-DCMAKE_EXE_LINKER_FLAGS=$ldflags"
}

# The time of the last commit, or SOURCE_DATE_EPOCH as the caller set it, for every time that
# goes into a package (archive times, file times), so that two builds of one commit are the same
# bytes: export_source_date_epoch
export_source_date_epoch() { export SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-$(git -C "$(dirname "${BASH_SOURCE[0]}")/.." log -1 --format=%ct 2>/dev/null || echo 0)}"; }

# Configures the build folder of a preset: configure PRESET [cmake options...]
configure() {
    local preset=$1
    shift
    cmake --preset "$preset" "$@" >/dev/null
}

# Configures and builds the build folder of a preset: configure_and_build PRESET [cmake options...]
configure_and_build() {
    configure "$@"
    cmake --build --preset "$1"
}

# The browser driver and the editors of the paste and web stages, at the versions of
# tests/paste/package-lock.json, in BUILD_DIR/paste-web; skipped while the lock file has not
# changed: install_paste_web BUILD_DIR
install_paste_web() {
    local web=$1/paste-web
    command -v npm >/dev/null || ensure_packages nodejs npm
    if cmp -s tests/paste/package-lock.json "$web/package-lock.json" && [ -d "$web/node_modules" ]; then
        return 0
    fi
    rm -rf "$web"
    mkdir -p "$web"
    cp tests/paste/package.json tests/paste/package-lock.json "$web/"
    (cd "$web" && npm ci --no-audit --no-fund --loglevel=error)
}

# The project's version, as CMake read it from project() when it configured DIR:
# project_version DIR
project_version() {
    local version
    version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$1/CMakeCache.txt")
    [ -n "$version" ] || { echo "no project version in $1/CMakeCache.txt" >&2; return 1; }
    echo "$version"
}

# The time that goes into what is built and packed, for packages that are the same bytes when
# made again from the same commit: the last commit's time, unless SOURCE_DATE_EPOCH is set.
export_source_date_epoch() {
    export SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-$(git -C "$(dirname "${BASH_SOURCE[0]}")/.." log -1 --format=%ct 2>/dev/null || echo 0)}"
}
