#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh" -DBRIVANTA_TESTS=ON -DBRIVANTA_BENCH=ON
# The tests that need several workstations run against a local server.
"$top/scripts/firebird-server.sh" start
eval "$("$top/scripts/firebird-server.sh" env)"
cd "$top/build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" --timeout 300
