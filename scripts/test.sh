#!/usr/bin/env bash
# Installs what is missing (asking for sudo only then), builds everything and
# runs every test as the calling user.
#
# The tests that need several workstations run against a private Firebird
# server this script starts (scripts/firebird-server.sh) in a folder of its
# own and stops when the tests end, also when they fail or are interrupted.
# The system's Firebird service, if any, is never touched.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/install-deps.sh" tests
"$top/scripts/build.sh" -DBRIVANTA_TESTS=ON -DBRIVANTA_BENCH=ON
build="$("$top/scripts/build.sh" --dir)"

# The Firebird server package makes the engine's default lock folder
# firebird:firebird 0770: a user outside that group gives the embedded
# engine a folder of their own (the program does the same).
if [ -d /tmp/firebird ] && ! [ -w /tmp/firebird ] && [ -z "${FIREBIRD_LOCK:-}" ]; then
  export FIREBIRD_LOCK="${XDG_RUNTIME_DIR:-$HOME/.cache/brivanta}/firebird-lock"
  mkdir -p -m 0700 "$FIREBIRD_LOCK"
fi

instance="$(mktemp -d "${TMPDIR:-/tmp}/brivanta-server.XXXXXX")"
stop_server() {
  "$top/scripts/firebird-server.sh" stop "$instance/server" || true
  rm -rf "$instance"
}
trap stop_server EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
server_ok=1
if "$top/scripts/firebird-server.sh" start "$instance/server"; then
  eval "$("$top/scripts/firebird-server.sh" env "$instance/server")"
else
  server_ok=0
  echo "WARNING: the private Firebird server did not start; the two-workstation tests will be skipped" >&2
fi

cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" --timeout 300
# Under CI a test that could not run is a failure, not a skip.
if [ -n "${CI:-}" ] && [ "$server_ok" -eq 0 ]; then
  echo "FAILED: the two-workstation tests could not run (CI is set)" >&2
  exit 1
fi
