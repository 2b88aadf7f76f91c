#!/usr/bin/env bash
# The whole suite again, built with AddressSanitizer and UndefinedBehaviorSanitizer (leaks
# included): any report fails the stage, also one from a converter that a test runs as a child
# process and whose standard error the test swallows.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${CONVERTER_TEST_PACKAGES[@]}"
configure_and_build sanitizers

# Every report goes to a file of its own in this folder, whichever process made it.
reports=$PWD/build-asan/sanitizer-reports
rm -rf "$reports"
mkdir -p "$reports"
export ASAN_OPTIONS="log_path=$reports/asan:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export UBSAN_OPTIONS="log_path=$reports/ubsan:print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan-suppressions.txt:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen

status=0
# The real pastes (label paste), the end-to-end runs on a virtual screen (label xvfb), under
# Wayland compositors (label wayland) and with a screen reader (label screen-reader) have stages
# of their own, with the ordinary build.
ctest --test-dir build-asan --output-on-failure --timeout 600 \
    -LE 'paste|xvfb|wayland|screen-reader|benchmark' || status=1

if compgen -G "$reports/*" >/dev/null; then
    echo "== sanitizer reports:"
    for report in "$reports"/*; do
        echo "--- $report"
        cat "$report"
    done
    status=1
fi
exit $status
