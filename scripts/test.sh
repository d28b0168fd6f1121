#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless through ctest.
#   scripts/test.sh             normal build in build/test
#   scripts/test.sh --sanitize  AddressSanitizer + UndefinedBehaviorSanitizer build in build/sanitize
# Extra arguments after the options are passed to ctest (for instance -L storage).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=deps.sh
source "$root/scripts/deps.sh"

sanitize=OFF
build="$root/build/test"
if [ "${1:-}" = "--sanitize" ]; then
  sanitize=ON
  build="$root/build/sanitize"
  shift
fi

quenbor_install_deps
jobs=$(nproc)
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUENBOR_SANITIZE=$sanitize
cmake --build "$build" -j "$jobs"

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd "$build"
ctest --output-on-failure -j "$jobs" "$@"
