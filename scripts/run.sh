#!/usr/bin/env bash
# Installs what is missing (asking for sudo only then), builds and starts the
# program as the desktop user on the embedded database. Extra arguments go
# to the program (for example --home DIR).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/install-deps.sh" program

# Started through sudo: build and run as the user who asked.
if [ "$(id -u)" -eq 0 ] && [ -n "${SUDO_USER:-}" ] && [ "$SUDO_USER" != root ]; then
  exec sudo -u "$SUDO_USER" -H \
    --preserve-env=DISPLAY,WAYLAND_DISPLAY,XAUTHORITY,XDG_RUNTIME_DIR,DBUS_SESSION_BUS_ADDRESS,BRIVANTA_HOME \
    bash "$0" "$@"
fi
if [ "$(id -u)" -eq 0 ]; then
  echo "ATTENZIONE: Brivanta è un programma del desktop e va avviato come utente, non come root." >&2
fi

"$top/scripts/build.sh" -DBRIVANTA_TESTS=OFF -DBRIVANTA_BENCH=OFF
exec "$("$top/scripts/build.sh" --dir)/src/brivanta" "$@"
