#!/usr/bin/env bash
# The ordinary build, and every CTest test in it.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib.sh
ensure_packages "${BUILD_PACKAGES[@]}"
configure_and_build build
# The real pastes (label paste) have their own stage, 70-paste-destinations.
ctest --test-dir build --output-on-failure --timeout 300 -LE paste
