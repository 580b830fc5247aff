#!/usr/bin/env bash
# Configures and builds (ccache shared across checkouts), as the calling
# user. Builds are serialised machine-wide through a lock: a machine has few
# cores.
#
# The build folder is the checkout's build/ when this user may write there,
# otherwise one of the user's own (~/.cache/brivanta/build-...), so a second
# user can build a checkout that root (or another user) built first.
# `scripts/build.sh --dir` prints the folder and builds nothing.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"

build_dir() {
  local own="$top/build"
  if { [ -d "$own" ] && [ -w "$own" ] && [ -w "$own/CMakeCache.txt" -o ! -e "$own/CMakeCache.txt" ]; } ||
     { [ ! -e "$own" ] && [ -w "$top" ]; }; then
    echo "$own"
  else
    echo "${XDG_CACHE_HOME:-$HOME/.cache}/brivanta/build-$(echo "$top" | md5sum | cut -c1-8)"
  fi
}

if [ "${1:-}" = --dir ]; then
  build_dir
  exit 0
fi

dir="$(build_dir)"
export CCACHE_BASEDIR="$top"
export CCACHE_NOHASHDIR=1
jobs="$(nproc)"

# The lock is opened for reading, so a lock file another user created (and
# /tmp's protection of other users' files) never stops this user.
lock=/tmp/brivanta-build.lock
[ -e "$lock" ] || (umask 0; : >>"$lock") 2>/dev/null || true
if [ -r "$lock" ]; then
  exec 9<"$lock"
  flock 9
else
  echo "build: cannot read $lock; building without the machine-wide lock" >&2
fi
cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$dir" -j "$jobs"
