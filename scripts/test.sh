#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test (units and the GUI tests, which
# bring up their own virtual display).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWERROR=ON >/dev/null
cmake --build "$build" -j"$(nproc)"
# The installed tree, run with the build folder renamed away (before the tests, which use the folder).
bash scripts/check-install.sh "$build"
# The GUI tests drive real windows with timeouts of their own: they run first, two at a time, so a
# machine loaded by every unit test at once cannot make a window late; then the rest, all at once.
ctest --test-dir "$build" --output-on-failure -j2 --timeout 600 -L gui
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 600 -LE gui
