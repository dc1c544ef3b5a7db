#!/usr/bin/env bash
# Set-up, build the game and the local game server (not the tests), start the server, then run
# the game in a window against it. Options are passed on to the game (glorb --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh glorb glorb-server package_files
build=${GLORB_BUILD_DIR:-build}
"$build/server/glorb-server" --port 18321 &
server_pid=$!
trap 'kill $server_pid 2>/dev/null || true' EXIT
run=("$build/glorb" --server http://127.0.0.1:18321/ "$@")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: running under Xvfb (nothing will be visible)."
  xvfb-run -a -s "-screen 0 1280x1024x24" "${run[@]}"
else
  "${run[@]}"
fi
