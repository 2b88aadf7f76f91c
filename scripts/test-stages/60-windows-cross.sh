#!/usr/bin/env bash
# The Windows build, proven here: MinGW-w64 cross build of the core, its tests and the converter,
# run under Wine (scripts/cross-windows.sh installs the Debian packages it needs).
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/cross-windows.sh
