#!/usr/bin/env bash
# The Release builds a packager makes, with GCC and with Clang, warnings as errors; the Clang build
# also runs the unit tests (the GUI tests run once, in scripts/test.sh), and the GCC build is packed
# into the Debian package. CI runs this before the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
for compiler in gcc clang; do
  build=build-release-$compiler
  cxx=$([ "$compiler" = gcc ] && echo g++ || echo clang++)
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DWERROR=ON \
    -DCMAKE_C_COMPILER="$compiler" -DCMAKE_CXX_COMPILER="$cxx" >/dev/null
  cmake --build "$build" -j"$(nproc)" >"$build/build.log" 2>&1 ||
    { echo "release builds: the $compiler Release build failed:"; grep -B2 -A8 "error" "$build/build.log" | head -n 80; exit 1; }
done
ctest --test-dir build-release-clang -LE "gui|memcheck" -j"$(nproc)" --timeout 600 >build-release-clang/ctest.log 2>&1 ||
  { echo "release builds: the Clang build's unit tests failed:"; grep -E "\(Failed\)|tests passed" build-release-clang/ctest.log; exit 1; }
(cd build-release-gcc && cpack -G DEB >cpack.log 2>&1) || { tail -n 30 build-release-gcc/cpack.log; exit 1; }
deb=$(ls build-release-gcc/morphane-tintara_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libwxgtk3.2 libdevil1c2 libpng16-16 libtinyxml2.6.2v5 fonts-wine; do
  case "$depends" in *"$needed"*) ;; *) echo "release builds: $deb does not depend on $needed: $depends" >&2; exit 1 ;; esac
done
echo "release builds: GCC and Clang built with warnings as errors, Clang's unit tests passed, $deb packed"
