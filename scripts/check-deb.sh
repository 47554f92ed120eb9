#!/usr/bin/env bash
# Installs the Debian package into a clean Debian 12 made by debootstrap (as root; not part of CI: it
# downloads a whole system) and starts both programs there the way their menu entries do.
#
#   check-deb.sh [CHROOT_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
[ "$(id -u)" -eq 0 ] || { echo "check-deb: run as root (debootstrap and chroot)" >&2; exit 2; }
command -v debootstrap >/dev/null || apt-get install -y -qq debootstrap
deb=$(bash scripts/make-deb.sh 2>/dev/null | tail -n 1)
root=${1:-$(mktemp -d /tmp/check-deb.XXXXXX)}
# The same archive this machine's apt uses.
mirror=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.sources 2>/dev/null |
  grep -oE '^(deb |URIs: )https?://[^ ]+' | grep -v security | head -n 1 | sed -E 's/^(deb |URIs: )//') || true
[ -n "$mirror" ] || { echo "check-deb: no Debian archive found in apt's sources" >&2; exit 1; }
[ -x "$root/usr/bin/apt-get" ] || debootstrap --variant=minbase bookworm "$root" "$mirror" >/dev/null
cp "$deb" "$root/tmp/"
mount --bind /proc "$root/proc"
trap 'umount "$root/proc"' EXIT
chroot "$root" sh -c "apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq /tmp/$(basename "$deb")" >/dev/null
# The Exec lines of the menu entries, unescaped as desktops do (string escapes, then shell quoting).
for program in morphane tintara; do
  exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/$program.desktop" | sed 's/\\\\/\\/g')
  chroot "$root" rm -rf "/root/.local/share/$program"  # a chroot used before: start afresh
  echo "== $program, started as its menu entry does: $exec_line"
  chroot "$root" env -i HOME=/root PATH=/usr/bin:/bin sh -c "$exec_line" 2>&1 | sed 's/^/   /'
  chroot "$root" test -f "/root/.local/share/$program/Config.xml" || { echo "check-deb: $program laid out no working folder" >&2; exit 1; }
  chroot "$root" "$program" --help >/dev/null
done
echo "check-deb: the package installed in a clean Debian 12 and both programs started from their menu entries"
