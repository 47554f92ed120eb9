#!/usr/bin/env bash
# morphane on a set of 40 sliders on a real display: the rows past the twelfth are reached with the
# mouse wheel, the last slider's left trackbar is dragged to its end, the create button builds, and
# the small mesh written is exactly the one a command-line build gives with that slider at 100%
# and every other at the start preset's value. The About box is opened and kept as a screenshot.
# Every wait is bounded.
#   forty_sliders.sh MORPHANE EXAMPLE_GENERATOR ARTIFACT_DIR
set -euo pipefail
morphane=$1 generator=$2 artifacts=$3
. "$(dirname "$0")/../session.sh"
gui_session morphane-forty "$artifacts"

sliders=40
"$generator" "$work/ws" --large 3000 "$sliders"
cd "$work/ws"
# The preset the window should end at: NOVK with the last slider's small value at 100.
sed -e 's/name="NOVK"/name="Checked"/' \
    -e "s|<SetSlider name=\"Slider$sliders\" size=\"both\" value=\"\\([0-9.]*\\)\"/>|<SetSlider name=\"Slider$sliders\" size=\"big\" value=\"\\1\"/><SetSlider name=\"Slider$sliders\" size=\"small\" value=\"100\"/>|" \
    SliderPresets/VelquinBody.xml >SliderPresets/Checked.xml
grep -q "name=\"Slider$sliders\" size=\"small\" value=\"100\"" SliderPresets/Checked.xml || fail "the check preset was not made"

start_morphane
import -window "$win" "$artifacts/morphane-forty-start.png"
step "main window $win shown"

# The wheel over the rows, well past the end: three rows a notch.
xdotool mousemove --window "$win" 360 300
for _ in $(seq 1 20); do xdotool click 5; sleep 0.05; done
sleep 0.7
import -window "$win" "$artifacts/morphane-forty-scrolled.png"
step "scrolled with the wheel"

# At the end the last row sits where the twelfth row sits at the start (y = 430). Its left value
# under NOVK is (39 x 37) mod 100 = 43%: the thumb's middle is 12 pixels into the trackbar plus 176
# per 100%. Pressed there and dragged past the trackbar's end.
y=440
drag_thumb "$win" 80 43 $y 220 300
sleep 0.5
import -window "$win" "$artifacts/morphane-forty-dragged.png"
step "last slider dragged"

create_and_answer "$win" 485 "$artifacts/morphane-forty-success-box.png"
step "success box answered"

out="GameData/meshes/actors/character/character assets"
for half in 0 1; do
  [ -s "$out/femalebody_$half.nif" ] || fail "$out/femalebody_$half.nif was not written"
done
"$morphane" --build VelquinBody --preset Checked --to-current-folder >/dev/null || fail "command-line build failed"
cmp -s femalebody_0.nif "$out/femalebody_0.nif" || fail "the small mesh is not the one with Slider$sliders at 100%"
cmp -s femalebody_1.nif "$out/femalebody_1.nif" || fail "the big mesh changed though only the small column was moved"
"$morphane" --build VelquinBody --to-current-folder >/dev/null || fail "command-line build with NOVK failed"
if cmp -s femalebody_0.nif "$out/femalebody_0.nif"; then fail "the drag left the small mesh as NOVK makes it"; fi
step "the meshes carry the dragged slider's effect"

xdotool windowactivate --sync "$win" key alt+question || fail "could not press Alt+?"
about=$(timeout 20 xdotool search --sync --onlyvisible --name '^About Morphane$' | head -n 1) || fail "no About box"
sleep 0.5
import -window "$about" "$artifacts/morphane-forty-about.png"
xdotool windowactivate --sync "$about" key Return || fail "could not close the About box"
sleep 0.5

close_and_expect_success "$win"
echo "forty_sliders: wheel to the last row, drag, create, the slider's effect in the meshes, exit code 0"
