#!/usr/bin/env bash
# morphane in a fresh copy of the example workspace on a real display: pick the other outfit and a
# preset, drag a trackbar, click the create button, accept the success box, check both meshes,
# close the window and expect exit code 0. Every wait is bounded.
#   build_bodies.sh MORPHANE EXAMPLE_GENERATOR ARTIFACT_DIR
set -euo pipefail
morphane=$1 generator=$2 artifacts=$3
. "$(dirname "$0")/../session.sh"
gui_session morphane "$artifacts"

"$generator" "$work/ws"
cd "$work/ws"
start_morphane
import -window root "$artifacts/morphane-start.png"
step "main window $win shown"

# Outfits are listed set file by set file, the files sorted as Windows lists them (by their
# upper-cased names), each file's sets in their order; the start outfit is selected.
mapfile -t listing < <(listed SliderSets)
outfits=()
for file in "${listing[@]}"; do
  case "$file" in
    VelquinBody.xml) outfits+=("VelquinBody") ;;
    Outfits.xml) outfits+=("Velquin Armor" "VelquinBody 2016") ;;
  esac
done
[ "${#outfits[@]}" -eq 3 ] || fail "unexpected set files: ${listing[*]}"
position() { local i; for i in "${!outfits[@]}"; do [ "${outfits[$i]}" = "$1" ] && echo "$i"; done; return 0; }
armor_moves=$(( $(position "Velquin Armor") - $(position "VelquinBody") ))

# Opens a drop-down list at (x, y) of the client area and moves the highlight from the selected
# entry by `moves` (negative: up) before choosing it.
choose() {
  local x=$1 y=$2 moves=$3 key=Down
  [ "$moves" -lt 0 ] && key=Up && moves=$(( -moves ))
  xdotool mousemove --window "$win" "$x" "$y" click 1
  sleep 0.7
  for _ in $(seq 1 "$moves"); do xdotool key "$key"; sleep 0.2; done
  xdotool key Return
  sleep 1
}

choose 170 22 "$armor_moves"
step "outfit Velquin Armor chosen"
# Its presets are Heavy and NOVK; NOVK is shown.
choose 170 52 -1
step "preset Heavy chosen"

# The left trackbar of the first row (Breasts, 80 under Heavy), dragged towards the start.
drag_thumb "$win" 80 80 110 150 110
sleep 0.5
import -window root "$artifacts/morphane-before-create.png"
step "trackbar dragged"

create_and_answer "$win" 465 "$artifacts/morphane-success-box.png"
step "success box answered"

out=GameData/meshes/armor/velquin
for half in 0 1; do
  [ -s "$out/cuirass_$half.nif" ] || fail "$out/cuirass_$half.nif was not written"
done
# The same outfit and preset without the window: the right column is untouched and must agree,
# the dragged left one must not.
"$morphane" --build "Velquin Armor" --preset Heavy --to-current-folder >/dev/null || fail "command-line build failed"
cmp -s cuirass_1.nif "$out/cuirass_1.nif" || fail "the big mesh differs from Heavy's"
if cmp -s cuirass_0.nif "$out/cuirass_0.nif"; then fail "the dragged trackbar did not change the small mesh"; fi
step "both meshes written; the drag shaped the small one"

sleep 0.5
close_and_expect_success "$win"
echo "build_bodies: outfit, preset, drag, create, success box, two meshes, exit code 0"
