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
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 600
