#!/usr/bin/env bash
# Builds both programs in Release and packs them into one Debian package:
# build-deb/morphane-tintara_VERSION_ARCH.deb (its path is printed last).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=${BUILD_DIR:-build-deb}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)"
(cd "$build" && cpack -G DEB >/dev/null)
ls "$(pwd)/$build"/morphane-tintara_*.deb
