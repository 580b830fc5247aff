#!/usr/bin/env bash
# A local Firebird 3 server for the tests that need several workstations.
#
#   firebird-server.sh start   starts it (quick when it already runs with the
#                              expected password) and prepares the test folder
#   firebird-server.sh stop    stops it
#   firebird-server.sh status  exit 0 when it runs and accepts the password
#   firebird-server.sh env     prints the export lines the tests read
#
# Settings (environment):
#   BRIVANTA_TEST_SYSDBA_PASSWORD  SYSDBA password of the server
#   BRIVANTA_TEST_SERVER_FOLDER    folder of the test databases, owned by the
#                                  server's user
#
# Works without systemd: the package's init script starts the guardian
# (fbguard) as the server's user. The password is written into the security
# database through the embedded engine while the server is down; the engine
# runs as the server's user for that, so every file it touches stays the
# server's. The server listens on localhost only (the package's setting).
set -euo pipefail

# The default is a test setting of this machine's private server, not a
# password of any installation.
password="${BRIVANTA_TEST_SYSDBA_PASSWORD:-brivanta-test-sysdba}"
folder="${BRIVANTA_TEST_SERVER_FOLDER:-/var/tmp/brivanta-server-tests}"

fb_user=firebird
init_script=/etc/init.d/firebird3.0
guard=/usr/sbin/fbguard
server=/usr/sbin/firebird
security_db=/var/lib/firebird/3.0/system/security3.fdb
lock_dir=/tmp/firebird

say() { echo "firebird-server: $*" >&2; }
die() { say "$*"; exit 1; }

case "${1:-}" in
  env)
    printf 'export BRIVANTA_TEST_SERVER=localhost\n'
    printf 'export BRIVANTA_TEST_SERVER_FOLDER=%q\n' "$folder"
    printf 'export BRIVANTA_TEST_SYSDBA_PASSWORD=%q\n' "$password"
    exit 0
    ;;
  start | stop | status) ;;
  *) die "usage: $0 start|stop|status|env" ;;
esac

if [ "$(id -u)" -ne 0 ]; then
  exec sudo --preserve-env=BRIVANTA_TEST_SYSDBA_PASSWORD,BRIVANTA_TEST_SERVER_FOLDER "$0" "$@"
fi

if [ ! -x "$guard" ] || [ ! -x "$server" ] || [ ! -x "$init_script" ] || [ ! -f "$security_db" ]; then
  die "the Firebird 3 server package is missing: run scripts/install-deps.sh"
fi
if ! command -v fbsvcmgr >/dev/null || ! command -v isql-fb >/dev/null; then
  die "the Firebird utilities are missing: run scripts/install-deps.sh"
fi
getent passwd "$fb_user" >/dev/null || die "user $fb_user is missing"

running() { pidof "$guard" >/dev/null || pidof "$server" >/dev/null; }

# The credentials travel in the environment of the client, never on a
# command line.
accepts_password() {
  ISC_USER=SYSDBA ISC_PASSWORD="$password" timeout 20 fbsvcmgr localhost:service_mgr info_server_version >/dev/null 2>&1
}

# Init scripts get a clean environment, as service(8) gives them: nothing of
# ours (the password, a private FIREBIRD_LOCK) reaches the daemon.
run_init() {
  (cd / && env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C "$init_script" "$1" >/dev/null)
}

stop_server() {
  running || return 0
  run_init stop || true
  # a server started without its guardian is not the init script's
  if pidof "$server" >/dev/null; then
    start-stop-daemon --stop --quiet --oknodo --retry 15 --exec "$server"
  fi
  for _ in $(seq 100); do
    running || return 0
    sleep 0.1
  done
  die "the server did not stop"
}

# The lock folder is shared by the server and embedded processes that open the
# same files; the package's tmpfiles rule creates it at boot, which a machine
# without systemd never runs.
prepare_lock_dir() {
  if [ ! -d "$lock_dir" ]; then
    install -d -o "$fb_user" -g "$fb_user" -m 0770 "$lock_dir"
  elif [ "$(stat -c %U "$lock_dir")" != "$fb_user" ]; then
    chown "$fb_user:$fb_user" "$lock_dir"
    chmod 0770 "$lock_dir"
  fi
}

set_password() {
  local quoted="${password//\'/\'\'}"
  (cd / && printf "CREATE OR ALTER USER SYSDBA PASSWORD '%s' USING PLUGIN Srp;\nCOMMIT;\n" "$quoted" \
     | timeout 60 runuser -u "$fb_user" -- isql-fb -q -bail -user SYSDBA "$security_db" >/dev/null) \
    || die "could not set the SYSDBA password in $security_db"
}

prepare_folder() {
  install -d -o "$fb_user" -g "$fb_user" -m 0770 "$folder"
  chown "$fb_user:$fb_user" "$folder"
  chmod 0770 "$folder"
}

case "$1" in
  start)
    if running && accepts_password; then
      prepare_folder
      exit 0
    fi
    if running; then
      say "restarting: the running server does not accept the expected password"
      stop_server
    fi
    prepare_lock_dir
    set_password
    prepare_folder
    run_init start || die "the init script could not start the server"
    for _ in $(seq 100); do
      if accepts_password; then
        say "running on localhost:3050, test folder $folder"
        exit 0
      fi
      sleep 0.1
    done
    die "the server started but does not accept logins (see /var/log/firebird/firebird3.0.log)"
    ;;
  stop)
    stop_server
    ;;
  status)
    running && accepts_password
    ;;
esac
