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
