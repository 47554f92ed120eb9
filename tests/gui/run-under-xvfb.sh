#!/usr/bin/env bash
# Runs one command on a private virtual display with openbox as window manager (without one there
# are no captions and no always-on-top), bounded by a timeout, and always tears the display down.
#
#   run-under-xvfb.sh [--timeout SECONDS] [--size WxHxD] [--] command [args...]
#
# The command sees DISPLAY (and XAUTHORITY) of the new display and GDK_DPI_SCALE=1. Its exit code
# is returned; 124 means the timeout killed it, 125 that the display or the window manager did not
# come up.
set -uo pipefail

timeout_seconds=120
screen_size=1280x1024x24
while [ $# -gt 0 ]; do
  case "$1" in
    --timeout) timeout_seconds="$2"; shift 2 ;;
    --size) screen_size="$2"; shift 2 ;;
    --) shift; break ;;
    *) break ;;
  esac
done
if [ $# -eq 0 ]; then
  echo "usage: $0 [--timeout SECONDS] [--size WxHxD] [--] command [args...]" >&2
  exit 2
fi

for tool in Xvfb xauth openbox xprop xdotool timeout; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "run-under-xvfb: '$tool' is not installed (scripts/setup.sh installs it)" >&2
    exit 125
  fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/xvfb-run.XXXXXX")
xvfb_pid=""
wm_pid=""

cleanup() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

export XAUTHORITY="$work/Xauthority"
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')

# Xvfb picks a free display number itself and writes it to the pipe once it accepts clients.
# Without -noreset it resets whenever its last client leaves: the readiness probe below would
# then break the connection openbox is making at that moment.
exec {display_fd}<> <(:)
xauth -q -f "$XAUTHORITY" add ":0" . "$cookie" 2>/dev/null
Xvfb -displayfd "$display_fd" -screen 0 "$screen_size" -nolisten tcp -noreset -auth "$XAUTHORITY" \
  >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!

display_number=""
if ! read -r -t 15 -u "$display_fd" display_number || [ -z "$display_number" ]; then
  echo "run-under-xvfb: Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 125
fi
exec {display_fd}>&-

# The cookie was written for :0 before the number was known; write it for the real one.
xauth -q -f "$XAUTHORITY" remove ":0" 2>/dev/null
xauth -q -f "$XAUTHORITY" add ":$display_number" . "$cookie"
export DISPLAY=":$display_number"
export GDK_DPI_SCALE=1
export GDK_BACKEND=x11
export NO_AT_BRIDGE=1

openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!

# openbox is ready once it owns the window-manager selection of screen 0.
for _ in $(seq 1 100); do
  if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
    break
  fi
  if ! kill -0 "$wm_pid" 2>/dev/null; then
    echo "run-under-xvfb: openbox exited on $DISPLAY:" >&2
    cat "$work/openbox.log" "$work/xvfb.log" >&2
    exit 125
  fi
  sleep 0.1
done
if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
  echo "run-under-xvfb: openbox did not take the display" >&2
  exit 125
fi

timeout --kill-after=5 "$timeout_seconds" "$@"
status=$?
if [ "$status" -eq 124 ]; then
  echo "run-under-xvfb: '$*' timed out after ${timeout_seconds}s" >&2
fi
exit "$status"
