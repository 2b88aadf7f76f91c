#!/usr/bin/env bash
# The web page: built with Debian's Emscripten into one file, then driven in Debian's Chromium on
# an Xvfb screen (tests/web/page-test.mjs): opened from disk and served, the sample list pasted
# with Ctrl+V, its table checked against the golden documents, its clipboard compared byte for
# byte with the window's formats, the messages, the options and the colour, and the published
# table pasted into CKEditor 5 and TinyMCE. Screenshots and clipboards in build-web/page-test/.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib.sh
ensure_packages "${BUILD_PACKAGES[@]}" emscripten chromium xvfb xauth xclip imagemagick

bash scripts/build-web.sh

# The window's clipboard formats come from the ordinary build, the build-and-unit stage's preset
# so that its build is reused.
configure development
cmake --build --preset development --target page-reference clipboard-owner

# The browser driver and the editors: the paste stage's install folder.
install_paste_web build
web=build/paste-web

out=build-web/page-test
rm -rf "$out"
# The copied lists are put on the clipboard by the paste tests' clipboard-owner.
TABLEAU_CLIPBOARD_OWNER=$PWD/build/tests/paste/clipboard-owner timeout 600 \
    xvfb-run -a -s "-screen 0 1280x1024x24" \
    node tests/web/page-test.mjs build-web/web/tableau-absences.html "$web/node_modules" \
    build/tests/web/page-reference "$out"
