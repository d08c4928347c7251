#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds everything and runs every test on
# SQLite and on a throw-away PostgreSQL 15 cluster, then (without arguments)
# each fuzz target briefly in a clang build of its own.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
source scripts/pg-cluster.sh
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-/tmp/runtime-$(id -u)}"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
ctest --test-dir build -j "$(nproc)" --output-on-failure --timeout 600 "$@"
if [ $# -eq 0 ] && [ -z "${ZORVA_SKIP_FUZZ:-}" ]; then
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DZORVA_FUZZ=ON >/dev/null
  cmake --build build-fuzz -j "$(nproc)" --target zorva_fuzzers
  ctest --test-dir build-fuzz -L fuzz -j "$(nproc)" --output-on-failure --no-tests=ignore
fi
