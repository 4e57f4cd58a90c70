#!/usr/bin/env bash
# Sets up what is missing, builds, and plays Pondlet. Extra arguments go to the game.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh" release >/dev/null
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [[ " $* " != *" --headless "* ]]; then
    echo "No display found: running headless (add --screenshot FILE to see a frame)."
    exec "$root/build/release/pondlet" --headless --frames 600 "$@"
fi
exec "$root/build/release/pondlet" "$@"
