#!/usr/bin/env bash
# Installs what is missing, builds both programs and their example working folders, then runs the
# main job on them: morphane builds the two bodies (its window with a display, the command-line build
# without one), and tintara's automatic mode fixes the neck seam of the example head textures.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target morphane tintara morphane-example-workspace tintara-example-workspace
top=$(pwd)/$build
# The automatic mode is switched on by its own Config.xml, so it gets a working folder of its own.
"$top/tools/tintara-example/tintara-example" "$top/examples/tintara-auto" --auto-head-fix

echo "== morphane, in $top/examples/morphane"
cd "$top/examples/morphane"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  "$top/morphane/app/morphane"
else
  "$top/morphane/app/morphane" --build VelquinBody
fi

echo "== tintara automatic mode, in $top/examples/tintara-auto"
cd "$top/examples/tintara-auto"
set +e
"$top/tintara/app/tintara"
code=$?
set -e
echo "tintara automatic mode exit code: $code"
exit "$code"
