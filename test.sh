#!/usr/bin/env bash
# Sets up what is missing, builds, and runs the whole test suite: every test on its own under
# ctest, then the whole suite in one process in shuffled orders (a test that leaks into the next
# fails there), then one chain dragged with real mouse events in a window on a virtual X server.
# `./test.sh` runs the release build; `./test.sh all` runs the tests again under ASan + UBSan and
# then each fuzz target for a short while (PONDLET_FUZZ_SECONDS, 30 s by default) where clang and
# its libFuzzer runtime are installed.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/deps.sh"
export PONDLET_WERROR=ON  # warnings are errors here and in CI, not in a player's build
echo "== layers =="
python3 "$root/scripts/check_layers.py"
flavours=(release)
[ "${1:-}" = all ] && flavours=(release sanitize)
# Fixed seeds, so that a failing order can be run again; each process runs two orders (its seed
# and the next one) one after the other.
seeds=(11 22 33)
for f in "${flavours[@]}"; do
    echo "== $f build =="
    "$root/scripts/build.sh" "$f"
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp"
    export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
    (cd "$root/build/$f" && ctest --output-on-failure -j "$(nproc)" --timeout 600)

    echo "== $f: the whole suite in one process, shuffled (seeds ${seeds[*]} and the next ones) =="
    logs=$(mktemp -d)
    pids=()
    for s in "${seeds[@]}"; do
        "$root/build/$f/pondlet_tests" --gtest_shuffle --gtest_repeat=2 --gtest_random_seed="$s" \
            --gtest_brief=1 >"$logs/$s.log" 2>&1 &
        pids+=($!)
    done
    failed=0
    for i in "${!seeds[@]}"; do
        if ! wait "${pids[$i]}"; then
            failed=1
            echo "-- shuffled run with seed ${seeds[$i]} failed:"
            grep -E "Failure|FAILED|ERROR|runtime error|Random seed" -A8 "$logs/${seeds[$i]}.log" |
                head -n 80
        fi
    done
    rm -rf "$logs"
    [ "$failed" -eq 0 ] || exit 1
    echo "shuffled runs passed"
done
if [ "${1:-}" = all ]; then
    echo "== fuzz targets =="
    if command -v clang++ >/dev/null &&
        [ -f "$(clang++ --print-runtime-dir 2>/dev/null)/libclang_rt.fuzzer-$(uname -m).a" ]; then
        fuzz_start=$SECONDS
        "$root/scripts/build.sh" fuzz
        echo "fuzz build: $((SECONDS - fuzz_start)) s"
        "$root/fuzz/run.sh" --seconds "${PONDLET_FUZZ_SECONDS:-30}"
        echo "fuzz build and runs: $((SECONDS - fuzz_start)) s"
    else
        echo "clang or its libFuzzer runtime is missing: fuzz targets skipped"
    fi
fi
echo "== the real window =="
"$root/scripts/window-test.sh" "$root/build/release/pondlet"

echo "== campaign =="
# The whole game from the loading screen: ten levels in a fresh data folder, then a second run
# that must go on from the records the first one left (the last level, played again).
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
game="$root/build/release/pondlet"
"$game" --headless --autoplay --campaign 10 --seed 1 --data-dir "$data/saves" --report "$data/first.json" >/dev/null
# A fresh data folder: the day's calendar is claimed and its free spin spent.
python3 "$root/tools/check-campaign.py" "$data/first.json" 1 10 11 1 1
"$game" --headless --autoplay --campaign 1 --seed 1 --data-dir "$data/saves" --report "$data/second.json" >/dev/null
python3 "$root/tools/check-campaign.py" "$data/second.json" 10 1 11
