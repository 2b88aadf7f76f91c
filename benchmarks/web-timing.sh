#!/usr/bin/env bash
# Times the web page's conversion in Chromium against the native build on generated lists of a
# week, a term and a year, and the page's load from disk.
# Usage: benchmarks/web-timing.sh [BUILD_DIR] [WEB_BUILD_DIR]   (after scripts/test-stages/80-web.sh)
set -euo pipefail
build=${1:-build}
web_build=${2:-build-web}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --build "$build" --target generate-list tableau-absences-cli page-reference >/dev/null
for n in 150 2000 10000; do
    # The page takes Unicode text: the lists in UTF-8, for the page and the native side alike.
    "$build/benchmarks/generate-list" "$n" | iconv -f WINDOWS-1252 -t UTF-8 > "$work/absences-$n.txt"
done
node "$(dirname "$0")/web-timing.mjs" "$web_build/web/tableau-absences.html" \
    "$build/paste-web/node_modules" "$build/tests/web/page-reference" \
    "$build/cli/tableau-absences-cli" "$work"/absences-{150,2000,10000}.txt
