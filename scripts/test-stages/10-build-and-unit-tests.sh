#!/usr/bin/env bash
# The ordinary build, and every CTest test in it.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${WINDOW_TEST_PACKAGES[@]}"
# Every part and every test, whatever an earlier run (such as scripts/run.sh) left in the cache.
configure_and_build build "${FULL_BUILD_OPTIONS[@]}"
# The real pastes (label paste) have their own stage, 70-paste-destinations.
TABLEAU_REQUIRE_XVFB=1 ctest --test-dir build --output-on-failure --timeout 300 --no-tests=error -LE paste

# The core once more with the word scan's portable load and store, the path that a big-endian
# machine takes, so that it is built and tested here too.
configure_and_build build-portable -DTABLEAU_PORTABLE_WORD_SCAN=ON -DTABLEAU_BUILD_WINDOW=OFF \
    -DTABLEAU_BUILD_BENCHMARKS=OFF
ctest --test-dir build-portable --output-on-failure --timeout 300 --no-tests=error -L 'core|converter|fuzz'
