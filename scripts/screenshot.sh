#!/usr/bin/env bash
# Screenshots of the program as an operator sees it. A fresh installation
# folder is started under Xvfb by the screenshot driver (the program with a
# scripted operator): first ADMIN password and login, the first company,
# then a few task windows and dialogs. The PNG files go into the folder
# given as argument.
#
#   scripts/screenshot.sh OUTPUT_FOLDER
#
# The ADMIN password is made up for each run and handed to the driver in
# the environment; the program itself holds none.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:?usage: scripts/screenshot.sh OUTPUT_FOLDER}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"

"$top/scripts/install-deps.sh"
# the real ImageMagick (a stand-in "convert" may sit on the PATH), and a
# window manager, so that the pictures show the windows' captions and the
# focus stays where the program puts it
missing=()
for p in imagemagick openbox; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
"$top/scripts/build.sh" -DBRIVANTA_TESTS=ON >/dev/null

driver="$top/build/tests/brivanta_screenshot_driver"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
rm -f "$out/.richiesta"

BRIVANTA_SCREENSHOT_PASSWORD="$(head -c 18 /dev/urandom | base64 | tr -d '/+=')"
export BRIVANTA_SCREENSHOT_PASSWORD
export BRIVANTA_SHOTS="$out"
export XDG_RUNTIME_DIR="$home/run"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"

xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  set -u
  driver="$1"; home="$2"; out="$3"
  openbox &
  wm=$!
  trap "kill $wm 2>/dev/null" EXIT
  sleep 1
  QT_QPA_PLATFORM=xcb "$driver" --home "$home/installazione" &
  pid=$!
  deadline=$((SECONDS + 240))
  while kill -0 "$pid" 2>/dev/null; do
    if [ -f "$out/.richiesta" ]; then
      name="$(cat "$out/.richiesta")"
      sleep 0.5   # let the window finish painting
      /usr/bin/import -window root "$out/$name.png"
      echo "$out/$name.png"
      rm -f "$out/.richiesta"
    fi
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "screenshot driver did not finish in time" >&2
      kill "$pid"
      exit 1
    fi
    sleep 0.2
  done
  wait "$pid"
' screenshot "$driver" "$home" "$out"
