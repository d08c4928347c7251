#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need.
# A no-op when everything is already present.
set -euo pipefail

packages=(
  cmake ninja-build g++ python3 pkg-config locales
  qt6-base-dev libqt6sql6-sqlite libqt6sql6-psql libgl-dev
  libsqlite3-dev libpq-dev postgresql-15
  libxml2-dev libcurl4-openssl-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation2 poppler-utils zbar-tools valgrind
  # a real X server for the window tests (xvfb-run needs xauth); Qt's xcb
  # platform plugin comes with libqt6gui6
  xvfb xauth libqt6gui6
  qt6-translations-l10n
  clang libclang-rt-14-dev
  mono-mcs mono-runtime libmono-system-runtime-serialization4.0-cil libmono-system-servicemodel4.0a-cil
  libmono-system-web-services4.0-cil
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
