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

# The game starts in its data folder; settings.ini there keeps its files in the per-user data folder.
cd "$root/data"
exec "$build/quenbor" "$@"
