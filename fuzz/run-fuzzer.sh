#!/usr/bin/env bash
# Runs one libFuzzer target for a while from its seed corpus.
#   run-fuzzer.sh <fuzzer> <seed-folder> <seconds> [more libFuzzer flags or seed folders…]
# New inputs go to a scratch folder, so the seed corpus stays as checked in;
# a crashing input is kept in ./fuzz-artifacts of the current folder.
set -euo pipefail
fuzzer=$1 seeds=$2 seconds=$3
shift 3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p fuzz-artifacts
"$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$PWD/fuzz-artifacts/$(basename "$fuzzer")-" "$@" "$scratch" "$seeds"
