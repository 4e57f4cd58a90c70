#!/usr/bin/env bash
# Plays one chain through the real window: starts a virtual X server, runs level 3 (it opens
# without a tutorial page) in an SDL window on it, waits until the board rests, drags the chain
# the game's report offers with real mouse events and checks that the chain popped (a move spent,
# points scored).
# Usage: scripts/window-test.sh [path/to/pondlet]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game=${1:-$root/build/release/pondlet}
work=$(mktemp -d)
xvfb_pid="" game_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "window test FAILED: $*" >&2
    [ -f "$work/game.log" ] && sed 's/^/  game: /' "$work/game.log" >&2
    exit 1
}

# Reads one field of the last report; empty while there is none.
field() {
    python3 - "$work/report.json" "$1" <<'EOF' 2>/dev/null || true
import json, sys
with open(sys.argv[1]) as f:
    r = json.load(f)
v = r[sys.argv[2]]
print(json.dumps(v) if isinstance(v, (list, dict)) else v)
EOF
}
# Waits up to $1 tenths of a second for the command after it to succeed.
wait_for() {
    local tenths=$1
    shift
    for ((i = 0; i < tenths; ++i)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
    echo "window test skipped: Xvfb or xdotool is not installed (scripts/deps.sh installs them)"
    exit 0
fi
Xvfb -displayfd 3 -screen 0 720x1280x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
if ! wait_for 50 test -s "$work/display"; then
    echo "window test skipped: no X server could start ($(head -c 200 "$work/xvfb.log"))"
    exit 0
fi
export DISPLAY=":$(cat "$work/display")"

# Frames bound the run should the script stall; it is ended once the chain has popped.
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$game" --level 3 --seed 3 --frames 1800 \
    --report "$work/report.json" --data-dir "$work/data" >"$work/game.log" 2>&1 &
game_pid=$!

# The board rests once two reports a half second apart offer the same chain.
rests() {
    [ "$(field state)" = Playing ] || return 1
    local chain
    chain=$(field chain)
    [ "$chain" != "[]" ] && [ -n "$chain" ] && [ "$chain" = "${last_chain:-}" ] && return 0
    last_chain=$chain
    sleep 0.4
    return 1
}
wait_for 150 rests || fail "the level never came to rest in play (state '$(field state)')"
moves=$(field movesLeft)
score=$(field score)
window=$(xdotool search --sync --onlyvisible --name Pondlet | head -n 1)
[ -n "$window" ] || fail "no window named Pondlet"

mapfile -t points < <(python3 -c 'import json, sys
for x, y in json.loads(sys.argv[1]): print(x, y)' "$last_chain")
echo "window test: dragging ${#points[@]} balls in window $window on $DISPLAY"
read -r x y <<<"${points[0]}"
xdotool mousemove --window "$window" "$x" "$y" mousedown 1
for p in "${points[@]}"; do
    read -r x y <<<"$p"
    sleep 0.06
    xdotool mousemove --window "$window" "$x" "$y"
done
sleep 0.06
xdotool mouseup 1

popped() {
    local m s
    m=$(field movesLeft)
    s=$(field score)
    [ -n "$m" ] && [ -n "$s" ] && [ "$m" -eq $((moves - 1)) ] && [ "$s" -gt "$score" ]
}
wait_for 100 popped ||
    fail "the drag did not pop the chain: moves $moves -> $(field movesLeft), score $score -> $(field score)"
kill -TERM "$game_pid"  # the game quits as when its window is closed
wait "$game_pid" || fail "the game did not end cleanly"
game_pid=""
echo "window test passed: moves $moves -> $(field movesLeft), score $score -> $(field score)"
