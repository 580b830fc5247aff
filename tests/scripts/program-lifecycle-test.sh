#!/usr/bin/env bash
# The program as a desktop user would run it: a fresh installation folder
# gets its general database; a second program on the same installation says
# so within 2 seconds; SIGTERM ends the program within 2 seconds with exit
# code 143 (128 + SIGTERM) and the next start works. Run as root, it runs
# the program as a normal user made for the test (useradd), since the
# program belongs to the desktop user.
#
#   program-lifecycle-test.sh PROGRAM
set -uo pipefail
program="$1"
fail() { echo "FAIL: $*" >&2; exit 1; }

as_user=()
if [ "$(id -u)" -eq 0 ]; then
  user=brivanta-prova
  id "$user" >/dev/null 2>&1 || useradd --create-home --shell /bin/bash "$user" || fail "useradd $user"
  # setpriv runs the program in this process (no fork), so $! is its pid
  as_user=(setpriv --reuid="$user" --regid="$user" --init-groups)
  home="$(getent passwd "$user" | cut -d: -f6)"
else
  home="$HOME"
fi
work="$("${as_user[@]}" env HOME="$home" mktemp -d "$home/.brivanta-prova.XXXXXX")"
trap 'rm -rf "$work"' EXIT
# a simple command (not a function), so that $! is the program itself
run=("${as_user[@]}" env -u FIREBIRD_LOCK QT_QPA_PLATFORM=offscreen HOME="$home" "$program" --home "$work/inst")

# seconds since $1 (date +%s%N)
elapsed() { echo $(( ($(date +%s%N) - $1) / 1000000 )); }

"${run[@]}" >"$work/first.out" 2>&1 &
first=$!
for _ in $(seq 150); do [ -f "$work/inst/generale.fdb" ] && break; sleep 0.1; done
[ -f "$work/inst/generale.fdb" ] || fail "no general database after 15 s: $(cat "$work/first.out")"
[ "$(stat -c %a "$work/inst/firebird.ini")" = 600 ] || fail "firebird.ini is not 0600"
sleep 1

start=$(date +%s%N)
"${run[@]}" >"$work/second.out" 2>&1 &
second=$!
said=0
for _ in $(seq 40); do
  grep -q "già aperto su questa installazione" "$work/second.out" && { said=1; break; }
  sleep 0.05
done
t=$(elapsed "$start")
kill -KILL "$second" 2>/dev/null; wait "$second" 2>/dev/null
[ "$said" = 1 ] || fail "the second program said nothing within 2 s: $(cat "$work/second.out")"
echo "second program's message after $t ms"

for round in 1 2; do
  start=$(date +%s%N)
  kill -TERM "$first"
  wait "$first"
  rc=$?
  t=$(elapsed "$start")
  # a forced end is no success: 128 + SIGTERM
  [ "$rc" = 143 ] || fail "SIGTERM: exit code $rc instead of 143"
  [ "$t" -le 2000 ] || fail "SIGTERM: the program took $t ms to end"
  echo "round $round: ended $t ms after SIGTERM"
  [ "$round" = 2 ] && break
  # the next start works: the installation is free again
  "${run[@]}" >"$work/again.out" 2>&1 &
  first=$!
  sleep 3
  kill -0 "$first" 2>/dev/null || fail "the next start ended: $(cat "$work/again.out")"
  grep -q "già aperto" "$work/again.out" && fail "the next start found the installation held"
done
echo "ok"
