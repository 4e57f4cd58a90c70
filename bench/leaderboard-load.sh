#!/usr/bin/env bash
# Load and crash bench of the leaderboard service, run by hand (never by ctest), on loopback only.
# For each setup (SQLite; Redis; two services on one Redis): registers PLAYERS players, runs
# mixed submits and fetches for SECONDS and prints requests per second and p50/p99 latency;
# then loads again, kills every server with SIGKILL halfway (Redis too), restarts them on the
# same data and counts acknowledged scores that were lost (must be 0).
#
#   bench/leaderboard-load.sh [sqlite|redis|redis2 ...]    (default: all three)
#   PLAYERS=10000 LOAD_SECONDS=10 THREADS=32 FETCH_PERCENT=50 bench/leaderboard-load.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$root/build/release
players=${PLAYERS:-10000}
seconds=${LOAD_SECONDS:-10}
threads=${THREADS:-32}
fetch_percent=${FETCH_PERCENT:-50}
setups=("$@")
[ ${#setups[@]} -eq 0 ] && setups=(sqlite redis redis2)
for tool in pondlet-leaderboard pondlet-leaderboard-load; do
    [ -x "$bin/$tool" ] || { echo "build first: $bin/$tool is missing" >&2; exit 2; }
done

work=$(mktemp -d)
# Only this script's own children that still run are stopped.
cleanup() {
    local running
    running=$(jobs -p)
    [ -n "$running" ] && kill -9 $running 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

free_port() {
    python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'
}

# Waits (at most 10 s) until `file` holds `text`.
wait_for() {
    for _ in $(seq 1 1000); do
        grep -q "$2" "$1" 2>/dev/null && return 0
        sleep 0.01
    done
    echo "timed out waiting for '$2' in $1" >&2
    exit 1
}

# start_service PORT ARGS...: starts a service; its pid goes to $last_pid.
start_service() {
    local port=$1 log=$work/service-$1-$RANDOM.log
    shift
    "$bin/pondlet-leaderboard" --port "$port" --threads "$threads" "$@" >"$log" 2>&1 &
    last_pid=$!
    wait_for "$log" "listening on"
}

# start_redis PORT DIR: appendonly with a sync before every reply, as in production.
start_redis() {
    redis-server --port "$1" --bind 127.0.0.1 --dir "$2" --appendonly yes --appendfsync always \
        --save "" --daemonize no >"$2/redis.log" 2>&1 &
    last_pid=$!
    for _ in $(seq 1 1000); do
        [ "$(redis-cli -p "$1" ping 2>/dev/null)" = PONG ] && return 0
        sleep 0.01
    done
    echo "redis-server did not start on port $1" >&2
    exit 1
}

load() {
    "$bin/pondlet-leaderboard-load" load "${url_args[@]}" --players "$dir/players" \
        --seconds "$seconds" --threads "$threads" --fetch-percent "$fetch_percent" "$@"
}

run_setup() {
    local setup=$1
    dir=$work/$setup
    mkdir -p "$dir/data"
    local redis_port="" redis_pid="" ports=() pids=()
    case $setup in
        sqlite) ports=("$(free_port)") ;;
        redis) ports=("$(free_port)") ;;
        redis2) ports=("$(free_port)" "$(free_port)") ;;
        *) echo "unknown setup $setup" >&2; exit 2 ;;
    esac
    if [ "$setup" != sqlite ]; then
        redis_port=$(free_port)
        start_redis "$redis_port" "$dir/data"
        redis_pid=$last_pid
    fi
    backend() { if [ -n "$redis_port" ]; then echo --redis 127.0.0.1:"$redis_port"; else echo --data-dir "$dir/data"; fi; }
    for port in "${ports[@]}"; do
        # shellcheck disable=SC2046
        start_service "$port" $(backend)
        pids+=("$last_pid")
    done
    urls=() url_args=()
    for port in "${ports[@]}"; do
        urls+=("http://127.0.0.1:$port")
        url_args+=(--url "http://127.0.0.1:$port")
    done

    echo "== $setup: ${#ports[@]} service(s), $players players, $threads client threads, $fetch_percent% fetches"
    # Every acknowledged write waits for a sync to disk, so the disk's sync time bounds the
    # figures; on a shared machine it varies from run to run.
    local synced
    synced=$(dd if=/dev/zero of="$dir/sync-probe" bs=4k count=100 oflag=dsync 2>&1 |
        sed -n 's/.*copied, \([0-9.]*\) s.*/\1/p')
    echo "disk: $(python3 -c "print(f'{$synced * 10:.2f}')") ms per synced 4 KiB write"
    "$bin/pondlet-leaderboard-load" register --url "${urls[0]}" --players "$players" \
        --threads "$threads" --out "$dir/players"
    echo -n "steady load:  "
    load
    echo -n "crash load:   "
    load --acks "$dir/acks" >"$dir/crash.out" &
    local loader=$!
    sleep "$(( seconds / 2 ))"
    for pid in "${pids[@]}"; do kill -9 "$pid"; done
    [ -n "$redis_pid" ] && kill -9 "$redis_pid"
    wait "${pids[@]}" $redis_pid 2>/dev/null || true
    local restarted=()
    if [ -n "$redis_port" ]; then
        start_redis "$redis_port" "$dir/data"
        redis_pid=$last_pid
    fi
    for port in "${ports[@]}"; do
        # shellcheck disable=SC2046
        start_service "$port" $(backend)
        restarted+=("$last_pid")
    done
    wait "$loader"
    cat "$dir/crash.out"
    echo -n "after kill -9 and restart: "
    "$bin/pondlet-leaderboard-load" verify --url "${urls[0]}" --players "$dir/players" \
        --acks "$dir/acks" --threads "$threads" || true
    kill "${restarted[@]}" $redis_pid
    wait "${restarted[@]}" $redis_pid 2>/dev/null || true
}

for setup in "${setups[@]}"; do run_setup "$setup"; done
