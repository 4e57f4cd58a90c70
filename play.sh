#!/usr/bin/env bash
# Sets up what is missing, builds, and plays Pondlet. Extra arguments go to the game.
# The leaderboard service runs beside the game on loopback while it plays, keeping its data
# next to the saves; the game plays on the same whether the service came up or not.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh" release >/dev/null

data_dir=${XDG_DATA_HOME:-$HOME/.local/share}/pondlet
args=("$@")
for ((i = 0; i + 1 < ${#args[@]}; i++)); do
    [ "${args[i]}" = --data-dir ] && data_dir=${args[i + 1]}
done

# The game finds the service at leaderboardBaseUrl of the shipped settings: serve that port.
base_url=$(sed -n 's/.*"leaderboardBaseUrl" *: *"\([^"]*\)".*/\1/p' "$root/assets/Settings/Services.json")
lb_port=$(printf '%s' "$base_url" | sed -n 's#^http://127\.0\.0\.1:\([0-9]*\)/*$#\1#p')
lb_pid=""
if [ -n "$lb_port" ]; then
    mkdir -p "$data_dir/leaderboard"
    "$root/build/release/pondlet-leaderboard" --port "$lb_port" --bind 127.0.0.1 \
        --data-dir "$data_dir/leaderboard" >>"$data_dir/leaderboard/service.log" 2>&1 &
    lb_pid=$!
    trap 'kill "$lb_pid" 2>/dev/null || true; wait "$lb_pid" 2>/dev/null || true' EXIT
fi

game=("$root/build/release/pondlet")
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [[ " $* " != *" --headless "* ]]; then
    echo "No display found: running headless (add --screenshot FILE to see a frame)."
    game+=(--headless --frames 600)
fi
"${game[@]}" "$@"
