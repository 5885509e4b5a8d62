#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
# Usage: scripts/run.sh [build-dir]. Without a screen: xvfb-run -a bash scripts/run.sh
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"

bash "$here/scripts/setup.sh"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --target qingwu --parallel "$(nproc)"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No screen to show the window on (DISPLAY is not set)." >&2
  echo "On a machine without a desktop, run: xvfb-run -a bash scripts/run.sh" >&2
  exit 1
fi
exec "$build/src/app/qingwu"
