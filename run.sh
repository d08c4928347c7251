#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds everything and runs the main job:
# the host program opens the product-import window on the embedded SQLite
# demo database (prepared under ./demo on first run).
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
novo=""
if [ -x build/tools/hostdb-setup/hostdb-setup ] && [ ! -f demo/main.db ]; then
  build/tools/hostdb-setup/hostdb-setup --sqlite demo
  novo=1
fi
# A few supplier files of each layout, valid and faulty, to import from the window.
if [ -x build/tools/zorva-samplegen ] && [ ! -d demo/arquivos ]; then
  build/tools/zorva-samplegen --demo demo/arquivos
fi
# A new demo database gets imports in every status, made through the windows.
if [ -n "$novo" ] && [ -x build/tools/zorva-demo-imports ]; then
  QT_QPA_PLATFORM=offscreen build/tools/zorva-demo-imports demo 2>&1 | grep -v "This plugin does not support" || true
fi
if [ -x build/host/zorva-host ]; then
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    # No screen: every run is headless and ends with a picture of the
    # library's window (options given after these win).
    export QT_QPA_PLATFORM=offscreen
    set -- --screenshot demo/zorva-host.png --quit-after 5000 "$@"
    echo "No display: the library's window is saved to demo/zorva-host.png"
  fi
  exec build/host/zorva-host --database demo "$@"
fi
echo "Built; demo database in ./demo"
