#!/usr/bin/env bash
# The tests' private Firebird server (scripts/firebird-server.sh): two
# instances at once and one after the other, each on its own loopback port
# with its own password, gone when stopped; the system's Firebird (its
# configuration, its running server) is left exactly as it was.
set -uo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
server="$top/scripts/firebird-server.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -x /usr/sbin/firebird ] || { echo "the Firebird server program is not installed"; [ -n "${CI:-}" ] && exit 1; exit 77; }

# the system's configuration and its service (the guardian and its server)
system_state() {
  md5sum /etc/firebird/3.0/* 2>/dev/null
  for g in $(pidof fbguard 2>/dev/null); do echo "guardian $g"; pgrep -P "$g" | sed 's/^/server /'; done | sort
}
before="$(system_state)"
work="$(mktemp -d)"
trap '"$server" stop "$work/a" >/dev/null 2>&1; "$server" stop "$work/b" >/dev/null 2>&1; rm -rf "$work"' EXIT

login() { # instance-env-file password
  (. "$1" && ISC_USER=SYSDBA ISC_PASSWORD="$2" timeout 10 fbsvcmgr "$BRIVANTA_TEST_SERVER:service_mgr" info_server_version >/dev/null 2>&1)
}

for round in 1 2; do
  "$server" start "$work/a" || fail "round $round: instance a did not start"
  "$server" start "$work/b" || fail "round $round: instance b did not start"
  "$server" env "$work/a" > "$work/a.env"
  "$server" env "$work/b" > "$work/b.env"
  pa="$(. "$work/a.env"; echo "$BRIVANTA_TEST_SYSDBA_PASSWORD")"
  pb="$(. "$work/b.env"; echo "$BRIVANTA_TEST_SYSDBA_PASSWORD")"
  porta="$(cat "$work/a/port")"; portb="$(cat "$work/b/port")"
  [ "$porta" != "$portb" ] && [ "$porta" != 3050 ] && [ "$portb" != 3050 ] || fail "ports $porta $portb"
  [ "$pa" != "$pb" ] && [ ${#pa} -ge 20 ] || fail "the passwords are not made per instance"
  [ "$(stat -c %a "$work/a/password")" = 600 ] || fail "the password file is readable by others"
  login "$work/a.env" "$pa" || fail "instance a refuses its own password"
  login "$work/b.env" "$pa" && fail "instance b takes a's password"
  if command -v ss >/dev/null; then
    grep -qv "127.0.0.1:$porta" <<<"$(ss -Hltn "sport = :$porta")" && fail "instance a listens beyond the loopback"
  fi
  # a database made through the server belongs to the user running the tests
  (. "$work/a.env" && cd / && printf "CREATE DATABASE '%s' USER SYSDBA PASSWORD '%s';\nDROP DATABASE;\n" \
     "$BRIVANTA_TEST_SERVER:$BRIVANTA_TEST_SERVER_FOLDER/prova.fdb" "$pa" | timeout 30 isql-fb -q -bail) ||
    fail "no database could be created through instance a"
  "$server" stop "$work/a"; "$server" stop "$work/b"
  "$server" status "$work/a" && fail "instance a still answers after stop"
  for f in a b; do
    pid="$(cat "$work/$f/server.pid")"
    kill -0 "$pid" 2>/dev/null && fail "instance $f still runs"
  done
  rm -rf "$work/a" "$work/b"
done
[ "$(system_state)" = "$before" ] || fail "the system's Firebird changed"
echo ok
