#!/usr/bin/env bash
# Installs the Debian 12 packages Brivanta needs, and nothing when they are
# all there (no root needed then). Installing asks for sudo.
#
#   install-deps.sh program   what building and running the program needs
#   install-deps.sh tests     that, plus the test tools and the Firebird
#                             server the two-workstation tests run privately
#   install-deps.sh MODE --list   prints the packages MODE wants, installs nothing
#
# Never removes software: LibreOffice is installed only when no `soffice`
# is there, and then in the packages that live beside a desktop LibreOffice
# (the "-nogui" ones would replace it). Before installing, apt-get simulates
# the installation; when it would remove any package the script stops.
set -euo pipefail

say() { echo "install-deps: $*" >&2; }

mode="${1:-program}"
case "$mode" in
  program | tests) ;;
  *) say "usage: $0 program|tests [--list]"; exit 2 ;;
esac

program=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev libgl-dev
  firebird-dev firebird3.0-server-core
  libsodium-dev libxml2-dev libxslt1-dev libxlsxwriter-dev
  cups-client xdg-utils fonts-dejavu-core fonts-liberation2
)
# The Firebird server package is for the tests' private server only: it also
# makes the engine's lock folder firebird:firebird 0770, which the program
# then works around with a lock folder of its own.
tests=(
  libgtest-dev libgmock-dev libbenchmark-dev
  firebird3.0-server firebird3.0-utils
  xvfb xauth poppler-utils
)

# `soffice` may be given (BRIVANTA_SOFFICE) where LibreOffice is not on PATH.
soffice="${BRIVANTA_SOFFICE:-soffice}"
packages=("${program[@]}")
[ "$mode" = tests ] && packages+=("${tests[@]}")
if ! command -v "$soffice" >/dev/null 2>&1; then
  packages+=(libreoffice-writer)
  [ "$mode" = tests ] && packages+=(libreoffice-calc)
fi

if [ "${2:-}" = --list ]; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

missing=()
for p in "${packages[@]}"; do
  [[ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" == *"ok installed"* ]] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
say "installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
removed="$(apt-get -s install --no-install-recommends "${missing[@]}" | awk '/^Remv /{print $2}')" || {
  say "apt-get cannot install: ${missing[*]}"
  exit 1
}
if [ -n "$removed" ]; then
  say "stopped: installing ${missing[*]} would remove these packages:"
  echo "$removed" | sed 's/^/    /' >&2
  say "install the missing packages by hand in a way that keeps your software"
  exit 3
fi
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
