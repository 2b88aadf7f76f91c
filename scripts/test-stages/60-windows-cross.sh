#!/usr/bin/env bash
# The Windows build, proven here: MinGW-w64 cross build of the core, its tests and the converter,
# run under Wine; Qt for MinGW from Debian's sources (cached outside the work tree), the window
# built against it, its tests and the real program under Wine (scripts/cross-windows.sh); then
# the MSI and the zip, checked, installed, upgraded and removed silently under Wine, signed, and
# made twice to the same bytes (scripts/windows-package-checks.sh). The scripts install the
# Debian packages they need. The package checks run even when a build check failed, so that one
# fault hides no other, as long as the builds they pack exist.
set -uo pipefail
cd "$(dirname "$0")/../.."
status=0
bash scripts/cross-windows.sh || status=1
bash scripts/windows-package-checks.sh || status=1
exit "$status"
