#!/usr/bin/env bash
# Configures and builds into build/ (ccache shared across checkouts). Builds
# are serialised through a lock: this machine has two cores.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
export CCACHE_BASEDIR="$top"
export CCACHE_NOHASHDIR=1
jobs="$(nproc)"
exec 9>/tmp/brivanta-build.lock
flock 9
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$top/build" -j "$jobs"
