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

# What the ordinary build needs: compilers, CMake, Ninja, GoogleTest, Google Benchmark, Qt 6.
BUILD_PACKAGES=(g++ cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev
                qt6-base-dev qt6-translations-l10n qt6-qpa-plugins libgl-dev libxcb1-dev)

# What the window's end-to-end tests need: an X server, a window manager and its properties
# (xprop), the clipboard and mouse tools, screenshots, the process tools (pgrep).
WINDOW_TEST_PACKAGES=(xvfb openbox x11-utils xclip xdotool imagemagick procps)

# Configures and builds one build folder: configure_and_build DIR [cmake options...]
configure_and_build() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja -DTABLEAU_WARNINGS_AS_ERRORS=ON "$@" >/dev/null
    cmake --build "$dir"
}
