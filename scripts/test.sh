#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh" -DBRIVANTA_TESTS=ON -DBRIVANTA_BENCH=ON
# The tests that need several workstations run against a local server; they
# are reported as skipped when the server cannot be started here.
if "$top/scripts/firebird-server.sh" start; then
  eval "$("$top/scripts/firebird-server.sh" env)"
else
  echo "WARNING: the local Firebird server did not start; the two-workstation tests will be skipped" >&2
fi
cd "$top/build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" --timeout 300
