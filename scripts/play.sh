#!/usr/bin/env bash
# Set-up, build, start the local game server, then run the game in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=${GLORB_BUILD_DIR:-build}
server_args=()
if [ -x "$build/server/glorb-server" ]; then
  "$build/server/glorb-server" --port 18321 &
  server_pid=$!
  trap 'kill $server_pid 2>/dev/null || true' EXIT
  server_args=(--server http://127.0.0.1:18321/)
fi
run=("$build/glorb" "${server_args[@]}" "$@")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: running under Xvfb (nothing will be visible)."
  xvfb-run -a -s "-screen 0 1280x1024x24" "${run[@]}"
else
  "${run[@]}"
fi
