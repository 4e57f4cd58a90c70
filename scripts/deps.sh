#!/usr/bin/env bash
# Installs the Debian packages Pondlet builds and tests with, only when one is missing.
set -euo pipefail
pkgs=(cmake ninja-build g++ pkg-config libbox2d-dev libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
      libsdl2-mixer-dev nlohmann-json3-dev libcurl4-openssl-dev librsvg2-dev libgtest-dev
      libbenchmark-dev fonts-dejavu-core fontconfig libfontconfig-dev python3
      libcpp-httplib-dev libsqlite3-dev libhiredis-dev libssl-dev redis-server xvfb xdotool
      clang libclang-rt-dev)
missing=()
for p in "${pkgs[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo_cmd=""
    [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
    $sudo_cmd apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}" >/dev/null
fi
