#!/usr/bin/env bash
# Installs every Debian package the build, the programs and the tests need.
# Idempotent: when everything is present it only checks and returns.
set -euo pipefail

packages=(
  # toolchain
  g++ cmake ninja-build pkg-config
  # libraries
  libtinyxml-dev libdevil-dev libpng-dev libwxgtk3.2-dev libsquish-dev libstb-dev libgtest-dev
  # the display backend adds the Tahoma-compatible face to fontconfig itself
  libfontconfig-dev
  # morphane's 3D preview: GL functions and maths; Mesa's drivers (its software renderer on Xvfb)
  libepoxy-dev libglm-dev libgl1-mesa-dri libglx-mesa0
  # display fonts: a Tahoma-compatible face and Chinese glyphs
  fonts-wine fonts-wqy-microhei
  # GUI tests: virtual display, window manager, input and screenshots
  xvfb xauth xdotool openbox imagemagick
  # GUI tests: xprop and xwininfo (window-manager readiness, window sizes and states)
  x11-utils
  # the window benchmark: reads the screen's pixels (Xlib) and types into the window (XTest)
  libx11-dev libxtst-dev
  # locale sources: tests compile a comma-decimal locale to show numbers never follow the process locale
  locales
  # the Release build CI makes with a second compiler; the Debian package (dpkg-shlibdeps finds the
  # library packages) and the check of its menu entries
  clang dpkg-dev desktop-file-utils
  # a test runs the XML reader under valgrind: its over-reads of its buffer crash nothing
  valgrind
  # CI's fuzz runs: libFuzzer and the sanitizers' run-time libraries, which clang only recommends
  libclang-rt-14-dev
  # an independent encoder and decoder of block-compressed textures, the reference of the decoder tests
  libnvtt-bin
  # an independent BC7 decoder (Python's imaging library), the reference of the BC7 decoder test
  python3-pil
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
