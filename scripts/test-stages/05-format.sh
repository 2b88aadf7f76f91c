#!/usr/bin/env bash
# Formatting: every tracked C++ source as the repository's .clang-format writes it (clang-format
# 14, Debian 12's). A difference fails the stage; `clang-format -i FILE` fixes it.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib.sh
ensure_packages clang-format git
clang-format --version
mapfile -t sources < <(git ls-files '*.cpp' '*.h')
[ ${#sources[@]} -gt 0 ] || { echo "no C++ sources found by git ls-files" >&2; exit 1; }
clang-format --dry-run --Werror "${sources[@]}"
echo "${#sources[@]} files formatted as .clang-format says"
