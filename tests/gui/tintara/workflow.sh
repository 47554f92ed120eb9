#!/usr/bin/env bash
# A user's blend in tintara on a real display, in a fresh copy of the example workspace: pick the set
# Body and the type Color, double-click a source texture and a library image, press Preview, press
# Blend Images, answer Yes, check the written textures (format and pixels), open and close a preview
# popup, and leave through File > Exit with exit code 0.
#   workflow.sh TINTARA EXAMPLE_GENERATOR TEXTURE_PROBE ARTIFACT_DIR
set -euo pipefail
tintara=$1 generator=$2 probe=$3 artifacts=$4
. "$(dirname "$0")/../session.sh"
gui_session tintara-workflow "$artifacts"

"$generator" "$work/ws"
cd "$work/ws"
"$tintara" >"$work/tintara.log" 2>&1 &
pid=$!

title_pattern() { printf '%s' "$1" | sed 's/[][\\.?*+(){}|^$]/\\&/g'; }
window_named() {  # the first visible window whose title is exactly $1, waiting up to 20 s
  timeout 20 xdotool search --sync --onlyvisible --name "^$(title_pattern "$1")\$" | head -n 1
}
shown() { xdotool search --onlyvisible --name "^$(title_pattern "$1")\$" >/dev/null 2>&1; }
main=$(window_named "Velquin's Tintara") || fail "the main window did not appear"
xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
sleep 1

# Control positions are the window's client coordinates; the X window also holds the menu bar
# above them, whose height is what the X window has beyond the 624-pixel client area.
eval "$(xdotool getwindowgeometry --shell "$main")"
menu_bar=$((HEIGHT - 624))
[ "$menu_bar" -ge 0 ] && [ "$menu_bar" -le 60 ] || fail "unexpected window height $HEIGHT"
at() { xdotool mousemove --window "$main" "$1" $(($2 + menu_bar)); }
click() { at "$1" "$2"; sleep 0.2; xdotool click 1; sleep 0.4; }
double_click() { at "$1" "$2"; sleep 0.2; xdotool click --repeat 2 --delay 120 1; sleep 0.8; }
pick() {  # a drop-down list at client (x, y): open it, move down n items, take the item
  click "$1" "$2"
  xdotool key --repeat "$3" --delay 100 Down
  xdotool key Return
  sleep 0.6
}
position_of() {  # the 0-based place of an entry in a folder, in the listing order the program sees
  listed "$1" | grep -n -x -- "$2" | cut -d: -f1 | awk '{ print $1 - 1 }'
}
answer() {  # waits for a box with that caption and presses Enter (its default button) until it goes
  local box
  box=$(window_named "$1") || fail "no box \"$1\""
  sleep 0.5
  import -window root "$artifacts/tintara-$2.png"
  for _ in $(seq 1 10); do
    xdotool windowactivate --sync "$box" key Return >/dev/null 2>&1 || true
    sleep 0.8
    shown "$1" || return 0
  done
  fail "the box \"$1\" did not go away"
}

import -window root "$artifacts/tintara-start.png"

# Sets are listed in the definition files' listing order, after the placeholder.
body_set=$(( $(position_of SetDefs Body.xml) + 1 ))
pick 140 20 "$body_set"
pick 140 50 1  # Color comes before Normal

# Tree rows: the set, the type, then per folder its own row and its one file below it.
row_height=16
tree_row() { echo $(( $1 + 2 + row_height * $2 + row_height / 2 )); }
source_row=$(( 2 + 2 * $(position_of Source/Body/Color Pale) + 1 ))
library_row=$(( 2 + 2 * $(position_of Library/Body/Color Tattoos) + 1 ))
import -window root "$artifacts/tintara-type-chosen.png"
double_click 120 "$(tree_row 330 "$source_row")"
double_click 380 "$(tree_row 30 "$library_row")"
click 634 472  # Preview
import -window root "$artifacts/tintara-previewed.png"

click 634 535  # Blend Images: three sub-sets ticked, library source
answer "Overwrite Multiple Files?" question
answer "Success" saved

# One composite at the first sub-set's size written to all three, each in its own format.
out=Output/textures/actors/character
src=Source/Body/Color/Pale/femalebody_pale.png
mod=Library/Body/Color/Tattoos/ink_ring.png
points="10 10 205 128 128 51 128 128"
mapfile -t s < <("$probe" "$src" $points | tail -n +2)
mapfile -t m < <("$probe" "$mod" $points | tail -n +2)
over() {  # straight-alpha over of an overlay pixel on an opaque base
  local -a b=($1) o=($2)
  local a=${o[3]}
  echo "$(( (o[0] * a + b[0] * (255 - a) + 127) / 255 )) $(( (o[1] * a + b[1] * (255 - a) + 127) / 255 ))" \
       "$(( (o[2] * a + b[2] * (255 - a) + 127) / 255 ))"
}
check() {
  local file=$1 format=$2 tolerance=$3
  [ -f "$out/$file" ] || fail "$file was not written"
  read -r w h f < <("$probe" "$out/$file")
  [ "$w $h $f" = "256 256 $format" ] || fail "$file is ${w}x$h $f, expected 256x256 $format"
  mapfile -t got < <("$probe" "$out/$file" $points | tail -n +2)
  for i in 0 1 2 3; do
    local -a want=($(over "${s[$i]}" "${m[$i]}")) have=(${got[$i]})
    for c in 0 1 2; do
      local d=$(( have[c] - want[c] ))
      [ "${d#-}" -le "$tolerance" ] || fail "$file point $i: ${got[$i]}, expected ${want[*]}"
    done
  done
}
# The ring's alpha must really have reached the file: its pixel differs from the plain source.
[ "${m[1]##* }" -gt 128 ] || fail "the probe point misses the ink ring (${m[1]})"
check FemaleBody/femalebody_1.dds DXT1 12
check FemaleHands/femalehands_1.dds DXT1 12
check FemaleFeet/femalefeet_1.dds RGBA32 1

# A large preview of the result, then closed with its close box.
double_click 634 389
popup=$(window_named Preview) || fail "no preview popup"
sleep 0.5
import -window root "$artifacts/tintara-preview-popup.png"
for _ in $(seq 1 5); do
  xdotool windowactivate --sync "$popup" key alt+F4 >/dev/null 2>&1 || true
  sleep 0.8
  shown Preview || break
done
if shown Preview; then fail "the popup did not close"; fi

# File > Exit (again should the menu not have opened in time).
for _ in $(seq 1 3); do
  xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
  xdotool mousemove --window "$main" 18 $((menu_bar / 2)) click 1
  sleep 0.6
  xdotool key Down Return
  timeout 5 tail --pid="$pid" -f /dev/null && break
done
kill -0 "$pid" 2>/dev/null && fail "tintara did not end after File > Exit"
code=0
wait "$pid" || code=$?
pid=""
[ "$code" -eq 0 ] || fail "exit code $code"
echo "workflow: blended, saved three textures, popup opened and closed, exit 0"
