#!/bin/sh
# Configures and builds Velkin into build/ (Release with debug info).
set -eu
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh
# VELKIN_WERROR=ON (CI sets it) turns compiler warnings into errors.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELKIN_WERROR="${VELKIN_WERROR:-OFF}" "$@" >/dev/null
cmake --build build -j "$(nproc)"
