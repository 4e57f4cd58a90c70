#!/usr/bin/env bash
# Configures and builds one flavour: release (default) or sanitize (ASan + UBSan).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
flavour=${1:-release}
case "$flavour" in
    release) dir="$root/build/release"; args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
    sanitize) dir="$root/build/sanitize"; args=(-DCMAKE_BUILD_TYPE=Debug -DPONDLET_SANITIZE=ON) ;;
    *) echo "unknown build flavour: $flavour" >&2; exit 2 ;;
esac
if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$root" -B "$dir" -G Ninja "${args[@]}" >/dev/null
fi
jobs=$(nproc)
[ "$flavour" = sanitize ] && jobs=$(( jobs > 8 ? 8 : jobs ))
cmake --build "$dir" -j "$jobs"
