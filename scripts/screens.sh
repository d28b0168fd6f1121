#!/usr/bin/env bash
# Builds the game and its end-to-end tests, walks through every sample screen with the text bounds check
# on, and writes each screen's frame to docs/screens/<screen>.png, the pictures the README shows.
# The walk fails, naming them, when a text leaves the control that holds it; the pictures are written
# all the same.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=deps.sh
source "$root/scripts/deps.sh"
quenbor_install_deps
build="$root/build/test"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$(nproc)" --target quenbor quenbor_leaking test_e2e
mkdir -p "$root/docs/screens"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 QUENBOR_SCREENS_OUT="$root/docs/screens" \
  "$build/tests/test_e2e" --gtest_filter='ScreensEndToEndTest.TheWalkedScreensKeepTheirTextsInsideAndShowAsCommitted'
