#!/usr/bin/env bash
# The ordinary build, and every CTest test in it.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${WINDOW_TEST_PACKAGES[@]}" python3
configure_and_build development

# Every test carries a label, so that each stage chooses its tests by area.
unlabelled=$(ctest --test-dir build --show-only=json-v1 | python3 -c '
import json, sys
for test in json.load(sys.stdin)["tests"]:
    if not any(p["name"] == "LABELS" and p["value"] for p in test.get("properties", [])):
        print(test["name"])')
[ -z "$unlabelled" ] || { echo "tests without a label:" $unlabelled >&2; exit 1; }

# The real pastes (label paste) have their own stage, 70-paste-destinations.
TABLEAU_REQUIRE_XVFB=1 ctest --test-dir build --output-on-failure --timeout 300 --no-tests=error -LE paste
