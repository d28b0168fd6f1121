#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it on the sample data in data/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=deps.sh
source "$root/scripts/deps.sh"

quenbor_install_deps
build="$root/build/run"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUENBOR_TESTS=OFF -DQUENBOR_BENCH=OFF
cmake --build "$build" -j "$(nproc)"

if [ -x "$build/quenbor" ]; then
  cd "$root/data"
  exec "$build/quenbor" "$@"
fi
echo "The game's entry point (start-up and frame loop) is not built yet. What runs so far,"
echo "each exercised by its tests (scripts/test.sh -L <label>):"
echo "  core      objects, pointers, assertions, the HTML log, values, files, geometry, arrays, XML"
echo "  storage   stored variables, players and Storage.xml"
echo "  app       the window and its procedure, the cursor, the screensaver entry, render device with its"
echo "            texture record, bitmap fonts and text, images, sound system, timer, controllers,"
echo "            input events, the Lua host"
echo "  graphics  native textures with their storages, upload policies and groups,"
echo "            frame and old animations, partial and extension textures, the texture factory and"
echo "            the resource manager"
echo "  gui       control trees from \"ControlContainer\" files: container bases, input delivery with"
echo "            capture, the root container's entries, named message receivers, posted and delayed messages"
echo "  platform  the Direct3D 8-, BASS- and Win32-shaped layer over OpenGL, SDL2_mixer and SDL2, and"
echo "            the test driver's input, captures, timing and frame limit"
