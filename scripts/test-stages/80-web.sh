#!/usr/bin/env bash
# The web page: built with Debian's Emscripten into one file, then driven in Debian's Chromium and
# Debian's Firefox ESR on an Xvfb screen (tests/web/page-test.mjs): opened from disk and served, the
# sample list pasted with Ctrl+V, its table checked against the golden documents, its clipboard
# compared byte for byte with the window's formats, the messages, the options, the colour, the
# keyboard alone, accessibility (axe-core), the shown table's header cells, the Content-Security-
# Policy, the layout at several widths and zoomed, the frame following its table, the clipboard
# read's answers, printing to PDF in both (read sheet by sheet with poppler's pdftotext), and the
# published table pasted into CKEditor 5 and TinyMCE. Screenshots, PDFs and clipboards in
# build-web/page-test/. Then the page in Firefox ESR read by Orca, keyboard only
# (tests/screen-reader/page-orca.sh): its transcript in build-web/page-test/.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib.sh
ensure_packages "${BUILD_PACKAGES[@]}" emscripten chromium firefox-esr xvfb xauth xclip xdotool \
    imagemagick poppler-utils fonts-liberation2 "${WINDOW_TEST_PACKAGES[@]}" \
    "${SCREEN_READER_PACKAGES[@]}"

bash scripts/build-web.sh

# The window's clipboard formats come from the ordinary build, the build-and-unit stage's preset
# so that its build is reused.
configure development
cmake --build --preset development --target page-reference clipboard-owner

# The browser drivers, axe-core and the editors: the paste stage's install folder.
install_paste_web build
web=build/paste-web

out=build-web/page-test
rm -rf "$out"
# Two browsers one after the other: a bound on a stuck run, far above a normal one. The copied
# lists are put on the clipboard by the paste tests' clipboard-owner.
TABLEAU_CLIPBOARD_OWNER=$PWD/build/tests/paste/clipboard-owner timeout 900 \
    xvfb-run -a -s "-screen 0 1280x1024x24" \
    node tests/web/page-test.mjs build-web/web/tableau-absences.html "$web/node_modules" \
    build/tests/web/page-reference "$out"

# Orca in a session of its own (its own X server, buses and speech); a bound far above a normal run.
TABLEAU_REQUIRE_XVFB=1 timeout 300 bash tests/screen-reader/page-orca.sh \
    build-web/web/tableau-absences.html build/tests/paste/clipboard-owner "$out"
