#!/usr/bin/env bash
# A private Firebird 3 server for the tests that need several workstations.
# It never touches the system's Firebird service, its configuration or its
# security database: everything lives in the instance folder given as the
# second argument.
#
#   firebird-server.sh start DIR   makes a new instance in DIR (an empty or
#                                  missing folder) and starts it
#   firebird-server.sh stop DIR    stops it (nothing when it does not run)
#   firebird-server.sh status DIR  exit 0 when it runs and accepts its password
#   firebird-server.sh env DIR     prints the export lines the tests read
#
# The instance has its own firebird.conf, a free port on the loopback only,
# its own security database with a SYSDBA password made up for this instance
# (kept in DIR, mode 0600, never on a command line), its own lock folder, and
# runs as the calling user, who therefore owns the test databases.
set -euo pipefail

say() { echo "firebird-server: $*" >&2; }
die() { say "$*"; exit 1; }

action="${1:-}"
dir="${2:-}"
case "$action" in
  start | stop | status | env) ;;
  *) die "usage: $0 start|stop|status|env DIR" ;;
esac
[ -n "$dir" ] || die "usage: $0 $action DIR"

server=/usr/sbin/firebird
# the engine's own files (Debian's layout)
root="/usr/lib/$(gcc -dumpmachine 2>/dev/null || echo x86_64-linux-gnu)/firebird/3.0"

read_state() {
  port="$(cat "$dir/port" 2>/dev/null || true)"
  password="$(cat "$dir/password" 2>/dev/null || true)"
  pid="$(cat "$dir/server.pid" 2>/dev/null || true)"
}

running() { [ -n "${pid:-}" ] && kill -0 "$pid" 2>/dev/null; }

# The credentials travel in the environment of the client only.
accepts_password() {
  [ -n "$port" ] && [ -n "$password" ] &&
    ISC_USER=SYSDBA ISC_PASSWORD="$password" timeout 10 fbsvcmgr "localhost/$port:service_mgr" info_server_version >/dev/null 2>&1
}

port_in_use() {
  if command -v ss >/dev/null; then
    [ -n "$(ss -Hltn "sport = :$1" 2>/dev/null)" ]
  else
    (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
  fi
}

free_port() {
  local p
  for _ in $(seq 50); do
    p=$((20000 + RANDOM % 20000))
    [ "$p" -eq 3050 ] && continue
    port_in_use "$p" || { echo "$p"; return 0; }
  done
  return 1
}

# Root folder of the instance: the engine's files by link, our own
# configuration and security database.
make_instance() {
  mkdir -p "$dir"
  chmod 0700 "$dir"
  [ -e "$dir/firebird.conf" ] && die "$dir already holds an instance"
  for part in plugins intl lib UDF firebird.msg; do
    [ -e "$root/$part" ] && ln -s "$root/$part" "$dir/$part"
  done
  cp "$root/plugins.conf" "$dir/plugins.conf"
  mkdir -m 0700 "$dir/lock"
  mkdir -m 0700 "$dir/databases"
  (umask 077 && head -c 24 /dev/urandom | base64 | tr -d '/+=' > "$dir/password")
  cat > "$dir/databases.conf" <<EOF
security.db = $dir/security3.fdb
{
	RemoteAccess = false
}
EOF
  # SYSDBA of the new security database, through the embedded engine of
  # this instance; the SQL goes through a private file, not the command line.
  # The configuration must be in place first: without it the engine would
  # manage the users of the system's security database. CREATE USER (not
  # ALTER) fails rather than change a password that exists.
  write_conf "$(free_port)"
  local sql="$dir/init.sql"
  (umask 077 && printf "CREATE DATABASE '%s';\nCREATE USER SYSDBA PASSWORD '%s' USING PLUGIN Srp;\nCOMMIT;\n" \
     "$dir/security3.fdb" "$(cat "$dir/password")" > "$sql")
  local ok=0
  (cd / && FIREBIRD="$dir" FIREBIRD_LOCK="$dir/lock" timeout 60 isql-fb -q -bail -user SYSDBA -i "$sql" >/dev/null) || ok=1
  rm -f "$sql"
  [ "$ok" -eq 0 ] || die "could not create the security database of $dir"
}

write_conf() {
  cat > "$dir/firebird.conf" <<EOF
RemoteServicePort = $1
RemoteBindAddress = 127.0.0.1
SecurityDatabase = $dir/security3.fdb
IpcName = brivanta_test_$1
RemotePipeName = brivanta_test_$1
UdfAccess = None
EOF
}

start_server() {
  (cd / && FIREBIRD="$dir" FIREBIRD_LOCK="$dir/lock" exec setsid "$server" </dev/null >>"$dir/server.out" 2>&1) &
  echo $! > "$dir/server.pid"
}

stop_server() {
  read_state
  running || return 0
  kill -TERM "$pid" 2>/dev/null || true
  for _ in $(seq 100); do
    running || return 0
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
  say "the server of $dir did not stop in 10 s: killed"
}

case "$action" in
  env)
    read_state
    [ -n "$port" ] || die "no instance in $dir"
    printf 'export BRIVANTA_TEST_SERVER=%q\n' "localhost/$port"
    printf 'export BRIVANTA_TEST_SERVER_FOLDER=%q\n' "$dir/databases"
    printf 'export BRIVANTA_TEST_SYSDBA_PASSWORD=%q\n' "$password"
    ;;
  status)
    read_state
    running && accepts_password
    ;;
  stop)
    stop_server
    ;;
  start)
    [ -x "$server" ] && [ -f "$root/plugins.conf" ] || die "the Firebird 3 server program is missing (package firebird3.0-server)"
    command -v isql-fb >/dev/null && command -v fbsvcmgr >/dev/null ||
      die "the Firebird utilities are missing (package firebird3.0-utils)"
    make_instance
    # a port taken between the check and the start: try another one
    for _ in 1 2 3 4 5; do
      port="$(free_port)" || die "no free port on the loopback"
      echo "$port" > "$dir/port"
      write_conf "$port"
      start_server
      read_state
      for _ in $(seq 100); do
        if accepts_password; then
          say "running on 127.0.0.1:$port (folder $dir)"
          exit 0
        fi
        running || break
        sleep 0.1
      done
      stop_server
    done
    die "the server did not start (see $dir/server.out and $dir/firebird.log)"
    ;;
esac
