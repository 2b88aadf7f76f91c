#!/usr/bin/env bash
# Bounded fuzzing runs of 60 seconds for each fuzz target over a copy of its seed corpus, built with clang, libFuzzer
# and the sanitizers. Any crash or failed check fails the stage; the input that caused it is kept
# in build-fuzz/artifacts/. (The corpus itself is replayed by the test fuzz-replay of every
# ordinary build, as are the decoding target's by fuzz-replay-decoding.)
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib.sh
ensure_packages cmake ninja-build scdoc clang libclang-rt-14-dev
configure_and_build fuzz

work=build-fuzz/run
rm -rf "$work"
mkdir -p "$work/corpus" build-fuzz/artifacts
cp fuzz/corpus/* "$work/corpus/"
# -max_len: the seeds reach 10 kB (a heading of 5000 TABs, lines past 4096 characters); longer
# inputs only slow the quadratic sorts down without new paths. -timeout: a hang is a failure.
build-fuzz/fuzz/fuzz-absence-document "$work/corpus" -max_total_time=60 -max_len=16384 \
    -timeout=20 -rss_limit_mb=2048 -artifact_prefix=build-fuzz/artifacts/ -print_final_stats=1

# The converter's reading of a text file, against its plain byte-by-byte reading.
work=build-fuzz/run-text-decoding
rm -rf "$work"
mkdir -p "$work/corpus"
cp fuzz/corpus-text-decoding/* "$work/corpus/"
build-fuzz/fuzz/fuzz-text-decoding "$work/corpus" -max_total_time=60 -max_len=4096 -timeout=20 \
    -rss_limit_mb=2048 -artifact_prefix=build-fuzz/artifacts/ -print_final_stats=1
