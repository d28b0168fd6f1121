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
echo "The game's entry point is not built yet. What runs so far:"
echo "  the engine library ($build/libquenbor_engine.a) and its unit tests: scripts/test.sh"
