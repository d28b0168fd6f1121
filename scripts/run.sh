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

# The game opens on its main menu. To try the shop: "Aquarium", then "Shop" (a won match-three level
# pays for it; "Earn 100" shows with "dev = true" in settings.ini). Press a plant's icon, drag it off
# the panel into the tank and let it go on the sand to buy it; right-click it to mirror it; drag it onto
# the basket that slides in at the lower left and choose "Sell". A fish kind's icon (or its plus) buys a
# fish, which dives in at once; its minus asks, then sells the fish nearest the front. Wait a little with
# a few fish in the tank and one of them wishes, in a cloud over its head, for what the shop suggests.
# The game starts in its data folder; settings.ini there keeps its files in the per-user data folder.
cd "$root/data"
exec "$build/quenbor" "$@"
