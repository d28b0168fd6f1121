#!/usr/bin/env bash
# The sweep of extremes: builds the game and quenbor_sweep (tests/e2e/sweep), plays the sample game through,
# then changes one thing a modder writes at a time (a number of data/ or of the played save at an extreme,
# the shape of an XML file, a font, resource name, level row or setting, a script's call), runs the real
# game on each, and prints the figures by family and the faults by kind with what reproduces each
# (docs/testing.md, "The sweep of extremes").
#   scripts/sweep.sh [-j N] [--build <folder>] [--fixed] [--file <data file>]... [--family <family>]...
#                    [--case <name>]... [--keep]
#     -j N        N games at once, and N compiles while building (all the cores unless given)
#     --build F   the build folder (build/test, the one scripts/test.sh makes, unless given)
# Other options go to quenbor_sweep ("quenbor_sweep --help" lists them). It ends with code 1 when a case
# is a fault.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=deps.sh
source "$root/scripts/deps.sh"

build=$root/build/test
jobs=$(nproc)
args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=$(realpath -m "$2"); shift 2 ;;  # the sweep starts games from other folders
    -j) jobs=$2; shift 2 ;;
    *) args+=("$1"); shift ;;
  esac
done

start=$SECONDS
if [ ! -f "$build/CMakeCache.txt" ]; then
  quenbor_install_deps
  generator=()
  if command -v ninja >/dev/null; then
    generator=(-G Ninja)
  fi
  cmake "${generator[@]}" -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" -j "$jobs" --target quenbor quenbor_sweep
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1
status=0
"$build/tests/e2e/sweep/quenbor_sweep" --game "$build/quenbor" --data "$root/data" -j "$jobs" "${args[@]}" || status=$?
echo "scripts/sweep.sh: the sweep took $((SECONDS - start)) s"
exit $status
