#!/usr/bin/env bash
# Set-up, then the whole project built with GCC and with clang, then the whole test suite on the
# GCC build. Fails on a compiler warning from either build.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${GLORB_BUILD_DIR:-build}
clang_build=${GLORB_CLANG_BUILD_DIR:-build-clang}
log=$(mktemp)
trap 'rm -f "$log"' EXIT

bash scripts/setup.sh 2>&1 | tee "$log"
CC=clang CXX=clang++ cmake -S . -B "$clang_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$clang_build" 2>&1 | tee -a "$log"
# Both compilers print "file:line:column: warning: ...". Only what this run compiled is seen:
# a clean clone compiles everything.
if grep -E -q "^[^ ]+:[0-9]+:[0-9]+: warning:" "$log"; then
  echo "The build has compiler warnings (above); it must have none." >&2
  exit 1
fi

ctest --test-dir "$build" --output-on-failure -j"${CTEST_PARALLEL_LEVEL:-$(nproc)}" --timeout 600
