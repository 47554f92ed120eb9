# Sourced by the programs' GUI test scripts: a scratch folder for the run, the program's pid for
# cleanup, and a fail() that keeps a screenshot and the program's log.
#   gui_session NAME ARTIFACT_DIR   sets $work and $pid; fail and step then speak as NAME
gui_session() {
  session_name=$1
  session_artifacts=$2
  mkdir -p "$session_artifacts"
  work=$(mktemp -d "${TMPDIR:-/tmp}/$session_name.XXXXXX")
  pid=""
  trap session_cleanup EXIT
}

session_cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  rm -rf "$work"
}

fail() {
  import -window root "$session_artifacts/$session_name-failure.png" 2>/dev/null || true
  echo "$session_name: $*" >&2
  for log in "$work"/*.log; do
    [ -f "$log" ] && cat "$log" >&2
  done
  exit 1
}

step() { echo "$session_name: $*"; }

# A folder's entries in the order both programs list them, as Windows lists NTFS folders: by the
# upper-cased names (for the ASCII names of the example workspaces, what sort -f in the C locale
# gives), whatever order the file system keeps them in.
listed() { ls -A "$1" | LC_ALL=C sort -f; }

# Presses a trackbar's thumb and drags it to END_X in two moves, at height Y of window WIN. The
# thumb's middle is 12 pixels into the trackbar plus 176 per 100% (a press on the channel beside it
# would page by 20 instead).
#   drag_thumb WIN TRACKBAR_X PERCENT Y VIA_X END_X
drag_thumb() {
  xdotool mousemove --window "$1" $(($2 + 12 + 176 * $3 / 100)) "$4" mousedown 1
  sleep 0.3
  xdotool mousemove --window "$1" "$5" "$4"
  sleep 0.3
  xdotool mousemove --window "$1" "$6" "$4" mouseup 1
}

# Starts morphane ($morphane, in the current folder, its output in $work/morphane.log) with these
# environment settings, waits for its main window and activates it; sets $pid and $win.
#   start_morphane [NAME=VALUE ...]
start_morphane() {
  env "$@" "$morphane" >"$work/morphane.log" 2>&1 &
  pid=$!
  win=$(timeout 30 xdotool search --sync --onlyvisible --name '^Morphane$' | head -n 1) || fail "no main window"
  xdotool windowactivate --sync "$win" || fail "cannot activate the main window"
  sleep 1
}

# Clicks morphane's create button (its middle at height Y), waits for the result box, keeps a
# screenshot of it as SHOT and answers it.
#   create_and_answer WIN Y SHOT
create_and_answer() {
  xdotool mousemove --window "$1" 364 "$2" click 1
  local box
  box=$(timeout 30 xdotool search --sync --onlyvisible --name "^Velquin's Morphane\$" | head -n 1) ||
    fail "no message box after the create button"
  sleep 0.5
  import -window root "$3"
  xdotool windowactivate --sync "$box" key Return || fail "could not answer the box"
}

# Closes morphane's main window WIN with Alt+F4 and checks that the program ($pid) ends with 0.
#   close_and_expect_success WIN
close_and_expect_success() {
  xdotool windowactivate --sync "$1" key alt+F4 || fail "could not close the window"
  timeout 20 tail --pid="$pid" -f /dev/null || fail "morphane did not end after its window was closed"
  local code=0
  wait "$pid" || code=$?
  pid=""
  [ "$code" -eq 0 ] || fail "exit code $code"
}
