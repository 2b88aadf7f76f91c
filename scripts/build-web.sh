#!/usr/bin/env bash
# Builds the web page with Debian's Emscripten: BUILD_DIR/web/tableau-absences.html, one file
# holding the page, its script and the WebAssembly module.
# Usage: scripts/build-web.sh [BUILD_DIR]   (default build-web, the folder of the preset web)
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-web}
source scripts/lib.sh
ensure_packages emscripten cmake ninja-build
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
# Debian's Emscripten ships its system libraries compiled, in a frozen cache that it only reads.
# WORKAROUND: Debian's Emscripten looks for its JavaScript optimizer's modules (acorn, terser)
# in the system's Node.js modules, which a newer Node.js does not search by itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake --preset web -B "$dir" >/dev/null
cmake --build "$dir" --target web-page
page=$dir/web/tableau-absences.html
echo "web page: $page ($(stat -c %s "$page") bytes)"
