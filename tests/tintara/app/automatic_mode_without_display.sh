#!/usr/bin/env bash
# The real program's automatic mode on the example workspace with no display at all: the result is
# written to standard error instead of a box, the exit code is the fix's, the head textures are written.
#   automatic_mode_without_display.sh TINTARA EXAMPLE_GENERATOR
set -euo pipefail
tintara=$1 generator=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/tintara-headless.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "automatic mode without display: $*" >&2; exit 1; }

"$generator" "$work/ws" --auto-head-fix
cd "$work/ws"
code=0
env -u DISPLAY -u WAYLAND_DISPLAY timeout 60 "$tintara" >"$work/out" 2>"$work/err" || code=$?
[ "$code" -eq 0 ] || fail "exit code $code: $(cat "$work/err")"
grep -q "Automatic Neck Seam fix Successful!" "$work/err" || fail "no result on standard error: $(cat "$work/err")"
for file in femalehead.dds femalehead_msn.dds femalehead_s.dds; do
  [ -s "Output/textures/actors/character/FemaleHead/$file" ] || fail "$file was not written"
done

# A library image taken away: the first pass fails with its code and says so.
rm Library/Head/Color/NOVKv3_HeadNeckBlendColor.psd
code=0
env -u DISPLAY -u WAYLAND_DISPLAY timeout 60 "$tintara" >"$work/out" 2>"$work/err" || code=$?
[ "$code" -eq 1 ] || fail "exit code $code without the colour blend, expected 1"
grep -q "Failed to open Color Mod Image" "$work/err" || fail "no failure on standard error: $(cat "$work/err")"
echo "automatic mode without display: exit codes 0 and 1, results on standard error"
