#!/usr/bin/env bash
# Drives the probe program on a real display (run it under tests/gui/run-under-xvfb.sh) with
# xdotool as a user would, keeps screenshots, and checks that the program received exactly the
# messages Win32 would have sent, in order.
#
#   window_e2e.sh PROBE EXPECTED_MESSAGES ARTIFACT_FOLDER
set -uo pipefail

probe=$1
expected=$2
artifacts=$3
mkdir -p "$artifacts"
log="$artifacts/window_probe.log"
rm -f "$log" "$artifacts"/window_*.png

fail() {
  echo "FAIL: $*" >&2
  [ -f "$log" ] && { echo "--- messages received:" >&2; cat "$log" >&2; }
  exit 1
}

# Every wait is bounded, so a missing window or message fails the step instead of hanging.
wait_for_line() {  # regex seconds
  local tries=$(( $2 * 10 ))
  for _ in $(seq "$tries"); do
    grep -Eq "$1" "$log" 2>/dev/null && return 0
    sleep 0.1
  done
  fail "no message matching '$1' within $2 s"
}

find_window() {  # exact title, seconds; prints the id
  local tries=$(( $2 * 10 )) id
  for _ in $(seq "$tries"); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# Clicks the close box that openbox draws at the right end of a window's title bar.
close_box() {
  local geometry
  geometry=$(xwininfo -id "$1" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4} /Width:/ {w=$2} END {print x, y, w}')
  read -r x y w <<<"$geometry"
  xdotool mousemove "$((x + w - 11))" "$((y - 11))" click 1
}

screenshot() { import -window root "$artifacts/window_$1.png" || fail "screenshot $1"; }

"$probe" "$log" 2>"$artifacts/window_probe.stderr" &
probe_pid=$!
trap 'kill "$probe_pid" 2>/dev/null' EXIT

wait_for_line '^ready ' 15
main=$(find_window Probe 10) || fail "main window did not appear"
xdotool windowactivate --sync "$main" >/dev/null 2>&1
sleep 0.5

# The client area is exactly the size Win32 gives a 640 x 480 window of this style.
client=$(sed -n 's/^ready .*client=\([0-9]*x[0-9]*\).*/\1/p' "$log")
shown=$(xwininfo -id "$main" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
[ "$client" = "634x455" ] || fail "model client area $client, expected 634x455"
[ "$shown" = "$client" ] || fail "the window's client area is $shown on screen, $client in the model"
screenshot main
# The class's two icons reach the window manager.
icons=$(xprop -id "$main" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | sort | tr '\n' ' ')
[ "$icons" = "Icon (16 x 16) Icon (32 x 32) " ] || fail "window icons: '$icons'"

# The tool window: its client area, always on top (also over the main window when that is
# activated), no taskbar entry; then closed with its close box.
tool=$(find_window Tool 10) || fail "the tool window did not appear"
shown=$(xwininfo -id "$tool" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
[ "$shown" = "200x100" ] || fail "the tool window's client area is $shown, expected 200x100"
xprop -id "$tool" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE || fail "the tool window is not on top"
xprop -id "$tool" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR || fail "the tool window is in the taskbar"
xdotool windowactivate --sync "$main" >/dev/null 2>&1
sleep 0.3
top=$(xprop -root _NET_CLIENT_LIST_STACKING | awk '{print $NF}')
[ "$((top))" -eq "$tool" ] || fail "the main window came above the tool window"
screenshot tool
close_box "$tool"
wait_for_line '^tool window destroy$' 5
xdotool windowactivate --sync "$main" >/dev/null 2>&1
sleep 0.3

at() { xdotool mousemove --window "$main" "$1" "$2" "${@:3}"; }

# Combo box: open it and click the third item (GTK lays the list over the combo box with the
# selected first item where the box is).
at 100 55 click 1
sleep 1.5
at 70 106 click 1
wait_for_line '^command id=601 ' 5

# Trackbar: drag the thumb past the right end, then the keys a Win32 trackbar knows.
at 92 90 mousedown 1
for x in 120 160 200 260 320 400; do at "$x" 90; sleep 0.05; done
xdotool mouseup 1
wait_for_line '^hscroll code=4 ' 5
for key in Left Prior Home Next End; do
  xdotool key "$key"
  sleep 0.2
done
wait_for_line '^hscroll code=7 ' 5
sleep 0.3

# List view: tick the box of the second row, then clear it again with Space.
at 25 206 click 1
wait_for_line '^notify id=605 code=-101 ' 5
xdotool key space
wait_for_line '^notify id=605 code=-101 row=1 new=0x1000' 5

# Tree view: double-click the leaf item.
at 370 81 click --repeat 2 --delay 80 1
wait_for_line '^notify id=606 code=-3 ' 5

# Static bitmap with SS_NOTIFY: double-click it.
at 530 100 click --repeat 2 --delay 80 1
wait_for_line '^command id=607 code=1' 5

# Check box, clicked with Control held: the program reads the key state.
at 141 131
xdotool keydown ctrl click 1 keyup ctrl
wait_for_line '^command id=604 ' 5

# Yes/No message box: Escape does not dismiss it, Enter takes the default button (Yes).
at 60 132 click 1
box=$(find_window Question 10) || fail "the message box did not appear"
sleep 0.5
screenshot messagebox
xdotool windowactivate --sync "$box" >/dev/null 2>&1
xdotool key Escape
sleep 0.7
find_window Question 1 >/dev/null || fail "Escape closed a Yes/No message box"
xdotool key Return
wait_for_line '^messagebox answer=' 5

# A box with only OK, and no owner: Escape answers OK.
at 60 312 click 1
note=$(find_window Note 10) || fail "the OK box did not appear"
sleep 0.5
xdotool windowactivate --sync "$note" >/dev/null 2>&1
xdotool key Escape
wait_for_line '^messagebox answer=1$' 5

# Alt+"?" (typed as Alt+Shift+"/") opens the About box; Escape gives IDCANCEL though it has no
# Cancel button. Alt+"/" opens it again; Enter gives IDOK.
xdotool windowactivate --sync "$main" >/dev/null 2>&1
xdotool key alt+question
about=$(find_window 'About Probe' 10) || fail "Alt+? did not open the About box"
sleep 0.5
screenshot about
# The owner is disabled while the box is up: a click on its tree must change nothing.
at 370 97 click 1
sleep 0.5
xdotool windowactivate --sync "$about" >/dev/null 2>&1
xdotool key Escape
wait_for_line '^about end result=' 5
xdotool windowactivate --sync "$main" >/dev/null 2>&1
xdotool key alt+slash
about=$(find_window 'About Probe' 10) || fail "Alt+/ did not open the About box"
sleep 0.5
xdotool windowactivate --sync "$about" >/dev/null 2>&1
xdotool key Return
wait_for_line '^about end result=1' 5

screenshot final
# The close box, through the window manager.
close_box "$main"
for _ in $(seq 100); do kill -0 "$probe_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$probe_pid" 2>/dev/null && fail "the program did not end after its window was closed"
wait "$probe_pid"
status=$?
trap - EXIT
[ "$status" -eq 0 ] || fail "the program ended with code $status"

if grep -q "wx check failed" "$artifacts/window_probe.stderr"; then
  grep "wx check failed" "$artifacts/window_probe.stderr" >&2
  fail "wx reported a failed check"
fi

# A drag sends one thumb-track message per step; how many depends on the pointer's path.
actual=$(awk '!(/^hscroll code=5 / && previous ~ /^hscroll code=5 /) {print} {previous = $0}' "$log")
if ! awk -v actual="$actual" '
  BEGIN { n = split(actual, lines, "\n") }
  /^#/ || /^$/ { next }
  { ++i; if (i > n || lines[i] !~ $0) { printf "message %d: expected /%s/, got \"%s\"\n", i, $0, lines[i]; bad = 1; exit 1 } }
  END { if (!bad && i != n) { printf "%d messages expected, %d received\n", i, n; exit 1 } }
' "$expected" >&2; then
  fail "the messages differ from Win32's"
fi
echo "PASS: $(wc -l <"$log") messages as expected; screenshots in $artifacts"
