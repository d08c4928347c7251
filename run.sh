#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds everything and runs the main job:
# the host program opens the product-import window on the embedded SQLite
# demo database (prepared under ./demo on first run), or on the PostgreSQL
# database that --postgres names (prepared by hostdb-setup, see README.md).
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
# Qt wants a private runtime folder; without a login session there is none.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR="/tmp/runtime-$(id -u)"
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
fi
# The database options among the arguments, for the demo tool.
database=(--database demo)
args=("$@")
for ((i = 0; i < ${#args[@]}; i++)); do
  case "${args[$i]}" in
    --postgres) database=(--postgres "${args[$((i + 1))]:-}") ;;
  esac
done
for ((i = 0; i < ${#args[@]}; i++)); do
  case "${args[$i]}" in
    --password-file) [ "${database[0]}" = --postgres ] && database+=(--password-file "${args[$((i + 1))]:-}") ;;
  esac
done
novo=""
if [ "${database[0]}" = --database ] && [ -x build/tools/hostdb-setup/hostdb-setup ] && [ ! -f demo/main.db ]; then
  build/tools/hostdb-setup/hostdb-setup --sqlite demo
  novo=1
fi
# A few supplier files of each layout, valid and faulty, to import from the window.
if [ -x build/tools/zorva-samplegen ] && [ ! -d demo/arquivos ]; then
  build/tools/zorva-samplegen --demo demo/arquivos
fi
# A new demo database gets imports in every status, made through the windows
# (a PostgreSQL database gets them once: the tool leaves one that has imports).
if { [ -n "$novo" ] || [ "${database[0]}" = --postgres ]; } && [ -x build/tools/zorva-demo-imports ]; then
  QT_QPA_PLATFORM=offscreen build/tools/zorva-demo-imports "${database[@]}" --files demo/arquivos 2>&1 \
    | grep -v "This plugin does not support" || true
fi
if [ -x build/host/zorva-host ]; then
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    # No screen: every run is headless and ends with a picture of the
    # library's window (options given after these win). The host says where
    # it saved the picture once it has; a run it refuses saves none.
    export QT_QPA_PLATFORM=offscreen
    set -- --screenshot demo/zorva-host.png --quit-after 5000 "$@"
    echo "No display: the host runs headless and ends after five seconds"
  fi
  if [ "${database[0]}" = --postgres ]; then
    exec build/host/zorva-host "$@"
  fi
  exec build/host/zorva-host --database demo "$@"
fi
echo "Built; demo database in ./demo"
