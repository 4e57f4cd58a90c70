#!/usr/bin/env bash
# Runs every fuzz target of build/fuzz (scripts/build.sh fuzz) for a while and reports, per
# target, the executions, the time, the coverage (cov: edges, ft: features) and the crashes.
# Each target starts from its seed corpus (fuzz/corpus/NAME) and its fixed crash inputs
# (fuzz/regressions/NAME) in a scratch copy, so the tree is left alone unless --keep is given.
#
#   fuzz/run.sh [--seconds S] [--parallel P] [--workers W] [--keep] [NAME...]
#
# --seconds   how long each target runs (default 60)
# --parallel  how many targets run at once (default: half the cores, at most 6)
# --workers   libFuzzer processes per target sharing its corpus (default 1)
# --keep      merge what the run found into fuzz/corpus/NAME (only inputs that add coverage)
# A crash, a hang (one input over PONDLET_FUZZ_TIMEOUT s, 120 by default: a loaded machine
# stalls), a leak, a sanitizer report or a broken promise fails the run; the input is left in
# build/fuzz/artifacts/NAME/ with the run's log (last.log), and the end of the log is printed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=60
cores=$(nproc)
parallel=$(( cores / 2 )); [ "$parallel" -gt 6 ] && parallel=6; [ "$parallel" -lt 1 ] && parallel=1
workers=1
timeout=${PONDLET_FUZZ_TIMEOUT:-120}
keep=false
names=()
while [ $# -gt 0 ]; do
    case "$1" in
        --seconds) seconds=$2; shift 2 ;;
        --parallel) parallel=$2; shift 2 ;;
        --workers) workers=$2; shift 2 ;;
        --keep) keep=true; shift ;;
        -h|--help) sed -n '2,15p' "$0"; exit 0 ;;
        *) names+=("$1"); shift ;;
    esac
done
bin="$root/build/fuzz"
if [ ${#names[@]} -eq 0 ]; then
    for f in "$root"/fuzz/targets/*.cpp; do names+=("$(basename "$f" .cpp)"); done
fi
for n in "${names[@]}"; do
    [ -x "$bin/fuzz_$n" ] || { echo "no fuzz target $bin/fuzz_$n (scripts/build.sh fuzz)" >&2; exit 2; }
done

# A small quarantine: several targets run at once on a machine that builds too.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:quarantine_size_mb=64:malloc_context_size=10}
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
work=$(mktemp -d /dev/shm/pondlet-fuzz-run.XXXXXX 2>/dev/null || mktemp -d)
trap 'rm -rf "$work"' EXIT

run_one() {
    local n=$1 dir="$work/$1"
    mkdir -p "$dir/corpus" "$bin/artifacts/$n"
    cp "$root/fuzz/corpus/$n"/* "$dir/corpus/" 2>/dev/null || true
    local seeds=("$dir/corpus")
    [ -d "$root/fuzz/regressions/$n" ] && seeds+=("$root/fuzz/regressions/$n")
    local start=$SECONDS rc=0
    if [ "$workers" -gt 1 ]; then
        "$bin/fuzz_$n" -max_total_time="$seconds" -timeout="$timeout" -rss_limit_mb=2048 \
            -print_final_stats=1 -artifact_prefix="$bin/artifacts/$n/" \
            -jobs="$workers" -workers="$workers" "${seeds[@]}" >"$dir/log" 2>&1 || rc=$?
        cat fuzz-*.log >>"$dir/log" 2>/dev/null || true
        rm -f fuzz-*.log
    else
        "$bin/fuzz_$n" -max_total_time="$seconds" -timeout="$timeout" -rss_limit_mb=2048 \
            -print_final_stats=1 -artifact_prefix="$bin/artifacts/$n/" \
            "${seeds[@]}" >"$dir/log" 2>&1 || rc=$?
    fi
    echo $(( SECONDS - start )) >"$dir/time"
    cp "$dir/log" "$bin/artifacts/$n/last.log"
    echo "$rc" >"$dir/rc"
}

# Worker logs (fuzz-N.log) land in the current folder: give each target its own.
pids=()
for n in "${names[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do sleep 1; done
    mkdir -p "$work/$n"
    (cd "$work/$n" && run_one "$n") &
    pids+=($!)
done
wait

failed=0
printf '%-14s %12s %8s %8s %8s %s\n' target executions seconds cov ft result
for n in "${names[@]}"; do
    dir="$work/$n"
    rc=$(cat "$dir/rc")
    execs=$(grep -ho 'stat::number_of_executed_units: [0-9]*' "$dir/log" | awk '{s+=$2} END {print s+0}' || true)
    last=$( (grep -E '^#[0-9]+' "$dir/log" | grep -Eo 'cov: [0-9]+ ft: [0-9]+' | tail -1) || true)
    cov=$(echo "$last" | awk '{print $2}')
    ft=$(echo "$last" | awk '{print $4}')
    result=clean
    if [ "$rc" -ne 0 ] || grep -qE 'ERROR: (libFuzzer|AddressSanitizer|LeakSanitizer)|runtime error:|broken promise' "$dir/log"; then
        result="FAILED (see build/fuzz/artifacts/$n/)"
        failed=1
    fi
    printf '%-14s %12s %8s %8s %8s %s\n' "$n" "$execs" "$(cat "$dir/time")" "${cov:--}" "${ft:--}" "$result"
done
for n in "${names[@]}"; do
    dir="$work/$n"
    if [ "$(cat "$dir/rc")" -ne 0 ]; then
        echo "-- $n:"
        grep -E 'ERROR|runtime error|broken promise|SUMMARY|Test unit written|#[0-9]+ +(INITED|DONE)' "$dir/log" | head -n 40 || true
        grep -A25 -E 'ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error:' "$dir/log" | head -n 60 || true
    fi
done
if $keep; then
    # Into the kept corpus, only what adds coverage to what it holds already.
    for n in "${names[@]}"; do
        before=$(ls "$root/fuzz/corpus/$n" | wc -l)
        "$bin/fuzz_$n" -merge=1 -timeout="$timeout" -rss_limit_mb=2048 "$root/fuzz/corpus/$n" \
            "$work/$n/corpus" >"$work/$n/merge.log" 2>&1 || { echo "merge of $n failed"; failed=1; continue; }
        echo "$n: $(( $(ls "$root/fuzz/corpus/$n" | wc -l) - before )) inputs added to fuzz/corpus/$n"
    done
fi
exit "$failed"
