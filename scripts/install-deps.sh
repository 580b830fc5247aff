#!/usr/bin/env bash
# Installs the Debian 12 packages the program and its tests need. Quick when
# everything is present: apt-get runs only for what is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config git
  qt6-base-dev libgl-dev
  firebird-dev firebird3.0-server-core firebird3.0-server firebird3.0-utils
  libsodium-dev libxml2-dev libxslt1-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  libreoffice-writer-nogui libreoffice-calc-nogui poppler-utils cups-client xdg-utils fonts-dejavu-core fonts-liberation2
  libxlsxwriter-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
