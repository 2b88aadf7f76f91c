#!/usr/bin/env bash
# A bounded fuzzing run of 60 seconds over a copy of the seed corpus, built with clang, libFuzzer
# and the sanitizers. Any crash or failed check fails the stage; the input that caused it is kept
# in build-fuzz/artifacts/. (The corpus itself is replayed by the test fuzz-replay of every
# ordinary build.)
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib.sh
ensure_packages cmake ninja-build clang libclang-rt-14-dev
configure_and_build fuzz

work=build-fuzz/run
rm -rf "$work"
mkdir -p "$work/corpus" build-fuzz/artifacts
cp fuzz/corpus/* "$work/corpus/"
# -max_len: the seeds reach 10 kB (a heading of 5000 TABs, lines past 4096 characters); longer
# inputs only slow the quadratic sorts down without new paths. -timeout: a hang is a failure.
build-fuzz/fuzz/fuzz-absence-document "$work/corpus" -max_total_time=60 -max_len=16384 \
    -timeout=20 -rss_limit_mb=2048 -artifact_prefix=build-fuzz/artifacts/ -print_final_stats=1
