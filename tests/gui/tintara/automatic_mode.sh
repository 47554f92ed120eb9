#!/usr/bin/env bash
# tintara's automatic mode on a fresh copy of the example workspace, on a real display: the result box
# is answered with Enter, the exit code must be 0 and the three head textures must be written in their
# formats with the neck seam blended away.
#   automatic_mode.sh TINTARA EXAMPLE_GENERATOR TEXTURE_PROBE ARTIFACT_DIR
set -euo pipefail
tintara=$1 generator=$2 probe=$3 artifacts=$4
. "$(dirname "$0")/../session.sh"
gui_session tintara-automatic-mode "$artifacts"

"$generator" "$work/ws" --auto-head-fix
cd "$work/ws"
"$tintara" >"$work/tintara.log" 2>&1 &
pid=$!

# The success box has the program's name as its caption; the main window stays hidden.
box=$(timeout 60 xdotool search --sync --onlyvisible --name "^Velquin's Tintara\$" | head -n 1) ||
  fail "no result box appeared"
sleep 0.5
import -window root "$artifacts/tintara-automatic-mode.png"
# Under load a key can reach the box before it takes input: press again until the program ends.
for _ in $(seq 1 10); do
  xdotool windowactivate --sync "$box" key Return >/dev/null 2>&1 || true
  timeout 2 tail --pid="$pid" -f /dev/null && break
done
kill -0 "$pid" 2>/dev/null && fail "tintara did not end after the box was answered"
code=0
wait "$pid" || code=$?
pid=""
[ "$code" -eq 0 ] || fail "exit code $code: $(cat "$work/tintara.log")"

out=Output/textures/actors/character/FemaleHead
installed=Data/textures/actors/character/FemaleHead
# One point inside the seam band (y 240 of 256), one well above it where the blend is clear.
check() {
  local file=$1 format=$2 tolerance=$3
  read -r w h f < <("$probe" "$out/$file")
  [ "$w $h $f" = "256 256 $format" ] || fail "$file is ${w}x$h $f, expected 256x256 $format"
  mapfile -t written < <("$probe" "$out/$file" 100 240 100 40 | tail -n 2)
  mapfile -t before < <("$probe" "$installed/$file" 100 240 100 40 | tail -n 2)
  [ "${written[1]}" = "${before[1]}" ] || near "${written[1]}" "${before[1]}" "$tolerance" ||
    fail "$file changed above the seam: ${written[1]} vs ${before[1]}"
  [ "${written[0]}" != "${before[0]}" ] || fail "$file: the seam band was not blended (${written[0]})"
}
near() {
  local -a a=($1) b=($2)
  for i in 0 1 2; do
    local d=$(( a[i] - b[i] ))
    [ "${d#-}" -le "$3" ] || return 1
  done
}
check femalehead.dds DXT1 8
check femalehead_msn.dds DXT5 8
check femalehead_s.dds RGB24 0
echo "automatic mode: exit 0, three textures written"
