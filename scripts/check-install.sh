#!/usr/bin/env bash
# Installs a build into a scratch prefix and runs the installed programs from there with the build
# folder renamed away, so nothing they need may come from a path that only exists in the build tree:
# morphane --help and --build on the example working folder, tintara --help and its automatic mode.
#
#   check-install.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/check-install.XXXXXX")
away="$build.away-$$"
restore() {
  [ -d "$away" ] && mv "$away" "$build"
  rm -rf "$scratch"
}
trap restore EXIT

fail() { echo "check-install: $*" >&2; exit 1; }

cmake --build "$build" --target morphane-example-workspace >/dev/null
cmake --install "$build" --prefix "$scratch/usr" >/dev/null
cp -r "$build/examples/morphane" "$scratch/morphane-work"
"$build/tools/tintara-example/tintara-example" "$scratch/tintara-work" --auto-head-fix >/dev/null

for f in bin/morphane libexec/morphane/morphane-window bin/tintara libexec/tintara/tintara-decoder share/applications/morphane.desktop \
    share/applications/tintara.desktop share/man/man1/morphane.1 share/man/man1/tintara.1 \
    share/icons/hicolor/48x48/apps/morphane.png share/icons/hicolor/256x256/apps/tintara.png; do
  [ -e "$scratch/usr/$f" ] || fail "the install lacks $f"
done

desktop-file-validate "$scratch/usr/share/applications/"*.desktop || fail "a menu entry is not valid"

mv "$build" "$away"
bin="$scratch/usr/bin"
cd "$scratch"
"$bin/morphane" --help | grep -q -- "--working-folder" || fail "morphane --help does not show the options"
"$bin/tintara" --help | grep -q "libexec/tintara" || fail "tintara --help does not say where its decoder lies"

# From another folder, through -C, as a menu entry starts it.
"$bin/morphane" -C "$scratch/morphane-work" --build VelquinBody > "$scratch/morphane.out" ||
  fail "the installed morphane --build failed: $(cat "$scratch/morphane.out")"
for body in _0.nif _1.nif; do
  grep -q -- "$body" "$scratch/morphane.out" || fail "morphane did not report its $body body"
done
while read -r written; do
  [ -s "$written" ] || [ -s "$scratch/morphane-work/$written" ] || fail "morphane reported $written, which is not there"
done < <(grep -- '\.nif$' "$scratch/morphane.out")

set +e
(cd "$scratch/tintara-work" && "$bin/tintara" 2> "$scratch/tintara.err")
code=$?
set -e
[ "$code" -eq 0 ] || fail "the installed tintara's automatic mode exited with $code: $(cat "$scratch/tintara.err")"
[ "$(find "$scratch/tintara-work/Output" -type f | wc -l)" -eq 3 ] || fail "tintara did not write the three head textures"

# The window start hands over to the window program in libexec (without a display it ends at once).
(cd "$scratch/morphane-work" && env -u DISPLAY -u WAYLAND_DISPLAY "$bin/morphane" 2> "$scratch/window.err") ||
  fail "the installed morphane did not start its window program: $(cat "$scratch/window.err")"
grep -q "no display" "$scratch/window.err" || fail "the installed window program did not run: $(cat "$scratch/window.err")"

# Without its decoder tintara says which program is missing and where it looked.
mv "$scratch/usr/libexec/tintara/tintara-decoder" "$scratch/decoder.away"
set +e
(cd "$scratch/tintara-work" && "$bin/tintara" 2> "$scratch/tintara.err")
code=$?
set -e
[ "$code" -ne 0 ] || fail "tintara's automatic mode succeeded without its decoder"
grep -q "tintara-decoder is missing.*$scratch/usr/libexec/tintara/tintara-decoder" "$scratch/tintara.err" ||
  fail "tintara without its decoder did not say where it looked: $(cat "$scratch/tintara.err")"
mv "$scratch/decoder.away" "$scratch/usr/libexec/tintara/tintara-decoder"

# A fresh working folder from the menu entry's way of starting.
"$bin/morphane" -C "$scratch/fresh" --build Nothing >/dev/null 2>&1 || true
[ -f "$scratch/fresh/Config.xml" ] && [ -d "$scratch/fresh/SliderSets" ] || fail "morphane did not lay out a fresh working folder"
echo "check-install: the installed programs ran without the build folder"
