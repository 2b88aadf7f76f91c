#!/usr/bin/env bash
# The published table pasted for real where users paste it: two web rich-text editors in
# Chromium, LibreOffice Calc and Writer, and Calc with the text alone. Every case starts the
# program on its own Xvfb screen and clicks its two buttons; the screenshots and what each
# destination kept stay in build/paste/. TABLEAU_PASTE_BUILD names another build folder.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${TABLEAU_PASTE_BUILD:-build}
source scripts/lib.sh
ensure_packages "${BUILD_PACKAGES[@]}" xvfb xauth xdotool xclip imagemagick \
    chromium libreoffice-calc libreoffice-writer python3-uno
# The build-and-unit stage's preset, so that its build is reused as it is.
configure development -B "$build"
cmake --build "$build"
install_paste_web "$build"

PASTE_REQUIRE=1 ctest --test-dir "$build" -L paste --output-on-failure --timeout 300 --no-tests=error
