#!/usr/bin/env bash
# Builds the program (the window and the command-line converter) and starts the window; installs
# what it needs first (Debian 12). Without a display it says so, shows how to run the window on
# a virtual screen, and exits with status 1.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
ensure_packages "${BUILD_PACKAGES[@]}"
configure development
cmake --build --preset development --target tableau-absences tableau-absences-cli

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    cat >&2 <<'TEXT'
Pas d'affichage (DISPLAY et WAYLAND_DISPLAY sont vides) : la fenêtre ne peut pas s'ouvrir.
No display (DISPLAY and WAYLAND_DISPLAY are unset): the window cannot open.

Sur un écran virtuel / On a virtual screen:
    sudo apt-get install xvfb xauth
    xvfb-run -a -s "-screen 0 1280x1024x24" build/window/tableau-absences

Sans fenêtre, le convertisseur / Without a window, the converter:
    build/cli/tableau-absences-cli samples/absences-deux-semaines.txt
TEXT
    exit 1
fi
exec ./build/window/tableau-absences
