#!/usr/bin/env bash
# Sets up what is missing, builds, and runs the whole test suite.
# `./test.sh` runs the release build; `./test.sh all` runs it again under ASan + UBSan.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/deps.sh"
export PONDLET_WERROR=ON  # warnings are errors here and in CI, not in a player's build
echo "== layers =="
python3 "$root/scripts/check_layers.py"
flavours=(release)
[ "${1:-}" = all ] && flavours=(release sanitize)
for f in "${flavours[@]}"; do
    echo "== $f build =="
    "$root/scripts/build.sh" "$f"
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
    (cd "$root/build/$f" && ctest --output-on-failure -j "$(nproc)" --timeout 600)
done
