#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds everything and runs every test on
# SQLite and on a throw-away PostgreSQL 15 cluster.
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
