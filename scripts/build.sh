#!/usr/bin/env bash
# Configures and builds into build/ (ccache shared across checkouts).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
export CCACHE_BASEDIR="$top"
export CCACHE_NOHASHDIR=1
jobs="$(nproc)"
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$top/build" -j "$jobs"
