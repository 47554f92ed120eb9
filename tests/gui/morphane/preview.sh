#!/usr/bin/env bash
# morphane's 3D preview on a real display with Mesa's software renderer: open it from its button on
# the example body, take a screenshot, drag the big body's Hips trackbar (its offsets push the hips
# outwards) and take another, and check that the figure's outline moved out at hip height and
# nowhere else; then resize the preview, close it, close the main window and expect exit code 0.
# Every wait is bounded. NAME (default morphane-preview) starts the screenshots' names, so that a
# run with other GL settings keeps its own.
#   preview.sh MORPHANE EXAMPLE_GENERATOR SILHOUETTE_PROBE ARTIFACT_DIR [NAME]
set -euo pipefail
morphane=$1 generator=$2 probe=$3 artifacts=$4 name=${5:-morphane-preview}
. "$(dirname "$0")/../session.sh"
gui_session "$name" "$artifacts"

"$generator" "$work/ws"
cd "$work/ws"
# Mesa's software renderer, whatever the machine has.
start_morphane LIBGL_ALWAYS_SOFTWARE=1
# The GL driver is a large load: the window without its preview has not loaded it.
gl_driver='libGLX_mesa|_dri\.so'
grep -Eq "$gl_driver" "/proc/$pid/maps" && fail "the main window loaded the GL driver before any preview"

# The "预览" button, between the create and the Generate buttons.
xdotool mousemove --window "$win" 500 472 click 1
preview=$(timeout 30 xdotool search --sync --onlyvisible --name '^Morphane Preview$' | head -n 1) ||
  fail "no preview window after its button"
sleep 2
grep -Eq "$gl_driver" "/proc/$pid/maps" || fail "the preview is up but no GL driver is loaded (pattern out of date?)"
import -window "$preview" "$artifacts/$name-start.png"
step "preview $preview shown"

# The big body's Hips trackbar (seventh row, right column) dragged by its thumb to its end: from
# 20% under NOVK to 100%.
drag_thumb "$win" 450 20 290 610 660
sleep 2
import -window "$preview" "$artifacts/$name-hips.png"
step "Hips dragged"

# Only the view, below the preview's 36-pixel bar of controls.
convert "$artifacts/$name-start.png" -crop 560x604+0+36 +repage "$work/before.ppm"
convert "$artifacts/$name-hips.png" -crop 560x604+0+36 +repage "$work/after.ppm"
# The Hips data works between heights 0.36 and 0.48, fading towards both ends.
"$probe" "$work/before.ppm" "$work/after.ppm" 0.36 0.48 || fail "the outline did not move out at the hips alone"

xdotool windowsize --sync "$preview" 800 500 || fail "cannot resize the preview"
sleep 2
size=$(xwininfo -id "$preview" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
[ "$size" = "800x500" ] || fail "the preview is $size after resizing to 800x500"
import -window "$preview" "$artifacts/$name-resized.png"
convert "$artifacts/$name-resized.png" -crop 800x464+0+36 +repage "$work/resized.ppm"
# The view fills the new size: the figure is drawn, and the background reaches the top right corner.
figure=$(convert "$work/resized.ppm" -fx '(r-b)>0.025' -format '%[fx:mean]' info:)
awk -v f="$figure" 'BEGIN { exit !(f > 0.01) }' || fail "no figure in the resized view (share $figure)"
corner=$(convert "$work/resized.ppm" -crop 1x1+790+9 -depth 8 txt:- | tail -n 1)
case "$corner" in *'#9'?'A'?'A'?*) ;; *) fail "the view does not reach the resized window's corner: $corner" ;; esac
step "preview resized to $size"

# Key 3 over the view looks from the side: the figure is narrower that way and the hand moves in
# front of the body, so less of the view is figure.
xdotool windowactivate --sync "$preview" || fail "cannot activate the preview"
xdotool mousemove --window "$preview" 400 10
sleep 0.3
xdotool mousemove --window "$preview" 400 250
sleep 0.5
xdotool key 3
sleep 1.5
import -window "$preview" "$artifacts/$name-side.png"
convert "$artifacts/$name-side.png" -crop 800x464+0+36 +repage "$work/side.ppm"
side=$(convert "$work/side.ppm" -fx '(r-b)>0.025' -format '%[fx:mean]' info:)
awk -v f="$figure" -v s="$side" 'BEGIN { exit !(s > 0.01 && s < 0.9 * f) }' ||
  fail "key 3 did not turn the view to the side (figure share $figure before, $side after)"
step "key 3: side view"

xdotool windowactivate --sync "$preview" key alt+F4 || fail "could not close the preview"
timeout 10 bash -c "while xdotool search --onlyvisible --name '^Morphane Preview\$' >/dev/null; do sleep 0.2; done" ||
  fail "the preview did not close"
kill -0 "$pid" 2>/dev/null || fail "morphane ended with its preview"
step "preview closed, main window still there"

close_and_expect_success "$win"
grep -i "shader\|wx check" "$work/morphane.log" && fail "morphane reported a problem"
echo "preview: opened, outline moved out at the hips after the drag, resized, closed, exit code 0"
