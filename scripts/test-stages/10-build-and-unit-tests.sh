#!/usr/bin/env bash
# The ordinary build, and every CTest test in it.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${WINDOW_TEST_PACKAGES[@]}" "${CONVERTER_TEST_PACKAGES[@]}"
configure_and_build development
# The real pastes (label paste) have their own stage, 70-paste-destinations, and the Wayland
# compositors (label wayland) theirs, 15-wayland, and the screen reader (label
# screen-reader) its own, 75-screen-reader.
TABLEAU_REQUIRE_XVFB=1 ctest --test-dir build --output-on-failure --timeout 300 --no-tests=error -LE 'paste|wayland|screen-reader'

# Every test carries a label, so that each is in the area that `ctest -L` selects.
unlabelled=$(comm -23 <(ctest --test-dir build -N | sed -n 's/^ *Test *#[0-9]*: //p' | sort) \
    <(ctest --test-dir build -N -L . | sed -n 's/^ *Test *#[0-9]*: //p' | sort))
[ -z "$unlabelled" ] || { echo "FAILED: tests without a label: $unlabelled" >&2; exit 1; }

# The core once more with the word scan's portable load and store, the path that a big-endian
# machine takes, so that it is built and tested here too.
configure_and_build portable-word-scan
ctest --test-dir build-portable --output-on-failure --timeout 300 --no-tests=error -L 'core|converter|fuzz'
