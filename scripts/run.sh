#!/usr/bin/env bash
# Builds the program and runs its main job; installs what it needs first (Debian 12).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
ensure_packages "${BUILD_PACKAGES[@]}"
configure_and_build build -DTABLEAU_BUILD_TESTS=OFF -DTABLEAU_BUILD_BENCHMARKS=OFF
./build/cli/tableau-absences-cli "$@" samples/absences-deux-semaines.txt
