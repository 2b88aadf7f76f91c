#!/usr/bin/env bash
# The window native on Wayland, under GNOME's compositor (mutter) and a wlroots compositor
# (sway), both headless: what the clipboard holds while the window runs and after it closes.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${WINDOW_TEST_PACKAGES[@]}" "${WAYLAND_TEST_PACKAGES[@]}"
configure_and_build development
TABLEAU_REQUIRE_XVFB=1 ctest --test-dir build --output-on-failure --timeout 300 --no-tests=error -L wayland
