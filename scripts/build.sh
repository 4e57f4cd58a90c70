#!/usr/bin/env bash
# Configures and builds one flavour: release (default), sanitize (ASan + UBSan), clang (release
# with clang), clang-sanitize (ASan + UBSan with clang, float-cast-overflow included) or fuzz (the
# libFuzzer programs of fuzz/ with clang, ASan and UBSan; only those are built).
# PONDLET_WERROR=ON in the environment (test.sh, CI) makes warnings errors; without it the
# flavour keeps what it was configured with (off on a fresh machine).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
flavour=${1:-release}
case "$flavour" in
    release) dir="$root/build/release"; args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
    sanitize) dir="$root/build/sanitize"; args=(-DCMAKE_BUILD_TYPE=Debug -DPONDLET_SANITIZE=ON) ;;
    clang) dir="$root/build/clang"
        args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++) ;;
    clang-sanitize) dir="$root/build/clang-sanitize"
        args=(-DCMAKE_BUILD_TYPE=Debug -DPONDLET_SANITIZE=ON -DCMAKE_CXX_COMPILER=clang++) ;;
    fuzz) dir="$root/build/fuzz"
        args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DPONDLET_FUZZ=ON -DPONDLET_BUILD_TESTS=OFF
              -DCMAKE_CXX_COMPILER=clang++) ;;
    *) echo "unknown build flavour: $flavour" >&2; exit 2 ;;
esac
configure=false
[ -f "$dir/build.ninja" ] || configure=true
if [ -n "${PONDLET_WERROR:-}" ]; then
    args+=(-DPONDLET_WERROR="$PONDLET_WERROR")
    grep -qx "PONDLET_WERROR:BOOL=$PONDLET_WERROR" "$dir/CMakeCache.txt" 2>/dev/null || configure=true
fi
if $configure; then
    cmake -S "$root" -B "$dir" -G Ninja "${args[@]}" >/dev/null
fi
jobs=$(nproc)
case "$flavour" in *sanitize|fuzz) jobs=$(( jobs > 8 ? 8 : jobs )) ;; esac
targets=()
[ "$flavour" = fuzz ] && targets=(--target pondlet_fuzzers)
cmake --build "$dir" -j "$jobs" "${targets[@]}"
