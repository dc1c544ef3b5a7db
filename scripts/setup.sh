#!/usr/bin/env bash
# Installs every Debian package that the build (with GCC and with clang), the game, the local
# server, the tests and these scripts use, then configures the GCC build tree and builds the
# given targets, or everything when none is given. Safe to run again: it installs only what is
# missing and builds only what changed.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential gcc g++ cmake ninja-build pkg-config git python3
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libcurl4-openssl-dev zlib1g-dev libpugixml-dev libsqlite3-dev sqlite3 libcpp-httplib-dev libsodium-dev
  libfontconfig-dev fontconfig fonts-wqy-microhei
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth xdg-utils
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

build=${GLORB_BUILD_DIR:-build}
# The compiler is chosen when a tree is first configured; later runs keep it.
CC=gcc CXX=g++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$build" "${targets[@]}"
