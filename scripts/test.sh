#!/usr/bin/env bash
# Builds and runs every test of the project; installs what it needs first (Debian 12).
# Each stage is a script of scripts/test-stages, run in the order of its name.
set -uo pipefail
cd "$(dirname "$0")/.."

passed=0
failed=0
failures=()
for stage in scripts/test-stages/*.sh; do
    name=$(basename "$stage" .sh)
    echo "=== $name"
    start=$(date +%s)
    if bash "$stage"; then
        passed=$((passed + 1))
        echo "=== $name: passed ($(( $(date +%s) - start )) s)"
    else
        failed=$((failed + 1))
        failures+=("$name")
        echo "=== $name: FAILED ($(( $(date +%s) - start )) s)"
    fi
done
[ $failed -eq 0 ] || echo "failed stages: ${failures[*]}"
echo "stages: $passed passed, $failed failed"
[ $failed -eq 0 ]
