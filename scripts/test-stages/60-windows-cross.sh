#!/usr/bin/env bash
# The Windows build, proven here: MinGW-w64 cross build of the core, its tests and the converter,
# run under Wine; then the MSI and the zip for a school's IT, installed, upgraded and removed
# silently under Wine, and signed (scripts/cross-windows.sh installs the Debian packages it needs).
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/cross-windows.sh
