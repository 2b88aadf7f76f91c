#!/usr/bin/env bash
# The window read with a real screen reader, keyboard only: Orca 43 in French under Xvfb, its
# speech checked at each step (tests/screen-reader). The transcript stays in
# build/tests/screen-reader/.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${WINDOW_TEST_PACKAGES[@]}" "${SCREEN_READER_PACKAGES[@]}"
# The build-and-unit stage's preset, so that its build is reused as it is.
configure_and_build development
TABLEAU_REQUIRE_XVFB=1 ctest --test-dir build -L screen-reader --output-on-failure --timeout 300 \
    --no-tests=error
