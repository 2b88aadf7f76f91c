#!/usr/bin/env bash
# The published table pasted for real where users paste it: two web rich-text editors in
# Chromium, LibreOffice Calc and Writer, and Calc with the text alone. Every case starts the
# program on its own Xvfb screen and clicks its two buttons; the screenshots and what each
# destination kept stay in build/paste/. TABLEAU_PASTE_BUILD names another build folder.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${TABLEAU_PASTE_BUILD:-build}
source scripts/lib.sh
ensure_packages "${BUILD_PACKAGES[@]}" xvfb xauth xdotool xclip imagemagick \
    chromium libreoffice-calc libreoffice-writer python3-uno
command -v npm >/dev/null || ensure_packages nodejs npm
# The same options as the build-and-unit stage, so that its build is reused as it is.
configure_and_build "$build" "${FULL_BUILD_OPTIONS[@]}"

# The editors and the browser driver, at the versions of the lock file, beside the build; the
# install is skipped while the lock file has not changed.
web=$build/paste-web
if ! cmp -s tests/paste/package-lock.json "$web/package-lock.json" || [ ! -d "$web/node_modules" ]; then
    rm -rf "$web"
    mkdir -p "$web"
    cp tests/paste/package.json tests/paste/package-lock.json "$web/"
    (cd "$web" && npm ci --no-audit --no-fund --loglevel=error)
fi

PASTE_REQUIRE=1 ctest --test-dir "$build" -L paste --output-on-failure --timeout 300 --no-tests=error
