#!/usr/bin/env bash
# scripts/install-deps.sh never removes software: LibreOffice only when no
# soffice is there, and then not the "-nogui" packages that replace a
# desktop's LibreOffice; an install that apt says would remove a package is
# refused before anything is installed. apt-get, dpkg-query and sudo are
# stand-ins here, except for one real simulation of this machine's choice.
set -uo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
deps="$top/scripts/install-deps.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# the package choice
fake="$work/bin"; mkdir -p "$fake"
printf '#!/bin/sh\nexit 0\n' > "$fake/soffice"; chmod +x "$fake/soffice"
list="$(PATH="$fake:$PATH" BRIVANTA_SOFFICE=soffice "$deps" tests --list)"
grep -q libreoffice <<<"$list" && fail "soffice is there, yet LibreOffice packages were chosen"
list="$(BRIVANTA_SOFFICE=/nonexistent/soffice "$deps" tests --list)"
grep -qx libreoffice-writer <<<"$list" || fail "no LibreOffice chosen where soffice is missing"
grep -q nogui <<<"$list" && fail "a -nogui package was chosen: it would remove a desktop LibreOffice"
grep -qx firebird3.0-server <<<"$("$deps" program --list)" && fail "the program's install takes the Firebird server"

# the refusal: apt's simulation removes a package
cat > "$fake/dpkg-query" <<'S'
#!/bin/sh
exit 1
S
cat > "$fake/sudo" <<'S'
#!/bin/sh
exec "$@"
S
cat > "$fake/apt-get" <<S
#!/bin/sh
case "\$*" in
  *-s\ install*) [ -f "$work/removes" ] && echo "Remv libreoffice-core [4:7.4.7]"; echo "Inst cmake"; exit 0 ;;
  *update*) exit 0 ;;
  *install*) echo "\$*" > "$work/installed"; exit 0 ;;
esac
S
chmod +x "$fake"/*
touch "$work/removes"
out="$(PATH="$fake:$PATH" "$deps" program 2>&1)"; rc=$?
[ "$rc" = 3 ] || fail "an install that removes a package was not refused (rc $rc): $out"
grep -q "libreoffice-core" <<<"$out" || fail "the refusal does not name the package: $out"
[ -f "$work/installed" ] && fail "something was installed after all"
rm "$work/removes"
PATH="$fake:$PATH" "$deps" program >/dev/null 2>&1 || fail "an install without removals failed"
grep -q -- "--no-install-recommends" "$work/installed" || fail "apt-get install was not called as expected"

# this machine's real choice, simulated by the real apt: nothing removed
if apt-get -s install --no-install-recommends $("$deps" tests --list) > "$work/sim" 2>&1; then
  grep '^Remv' "$work/sim" && fail "the real install would remove the packages above"
else
  echo "apt-get cannot simulate here (no package lists): real check skipped"
fi
echo ok
