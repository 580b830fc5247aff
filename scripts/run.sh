#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program on the embedded
# database. Extra arguments go to the program (for example --home DIR).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh" -DBRIVANTA_TESTS=OFF -DBRIVANTA_BENCH=OFF
exec "$top/build/src/brivanta" "$@"
