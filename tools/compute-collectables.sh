#!/usr/bin/env bash
# Sets each level's Collect to the diamonds its board offers (one per free diamond, small box and
# lock, two per big box). With no arguments every level in assets/Levels is counted.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin="$root/build/release/pondlet"
[ -x "$bin" ] || bash "$root/scripts/build.sh" release >/dev/null
levels=("$@")
if [ ${#levels[@]} -eq 0 ]; then
    for f in "$root"/assets/Levels/level*.json; do
        n=$(basename "$f" .json)
        levels+=("${n#level}")
    done
fi
for n in "${levels[@]}"; do
    "$bin" --headless --compute-collectables --level "$n" --assets "$root/assets"
done
