#!/usr/bin/env bash
# The web page: built with Debian's Emscripten into one file, then driven in Debian's Chromium and
# Debian's Firefox ESR on an Xvfb screen (tests/web/page-test.mjs): opened from disk and served, the
# sample list pasted with Ctrl+V, its table checked against the golden documents, its clipboard
# compared byte for byte with the window's formats, the messages, the options, the colour, the
# keyboard alone, accessibility (axe-core), the Content-Security-Policy, the layout at several widths
# and zoomed, the table's font, printing to PDF (Chromium), and the published table pasted into
# CKEditor 5 and TinyMCE. Screenshots, PDFs and clipboards in build-web/page-test/.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib.sh
ensure_packages "${BUILD_PACKAGES[@]}" emscripten chromium firefox-esr xvfb xauth xclip xdotool \
    imagemagick poppler-utils fonts-liberation2
command -v npm >/dev/null || ensure_packages nodejs npm

bash scripts/build-web.sh build-web

# The window's clipboard formats come from the ordinary build, configured as the build-and-unit
# stage configures it so that its build is reused.
configure build "${FULL_BUILD_OPTIONS[@]}"
cmake --build build --target page-reference

# The browser drivers, axe-core and the editors: the paste stage's lock file and install folder.
web=build/paste-web
if ! cmp -s tests/paste/package-lock.json "$web/package-lock.json" || [ ! -d "$web/node_modules" ]; then
    rm -rf "$web"
    mkdir -p "$web"
    cp tests/paste/package.json tests/paste/package-lock.json "$web/"
    (cd "$web" && npm ci --no-audit --no-fund --loglevel=error)
fi

out=build-web/page-test
rm -rf "$out"
# Two browsers one after the other: a bound on a stuck run, far above a normal one.
timeout 900 xvfb-run -a -s "-screen 0 1280x1024x24" \
    node tests/web/page-test.mjs build-web/web/tableau-absences.html "$web/node_modules" \
    build/tests/web/page-reference "$out"
