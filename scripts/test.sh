#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless through ctest.
#   scripts/test.sh             normal build in build/test
#   scripts/test.sh --sanitize  AddressSanitizer + UndefinedBehaviorSanitizer + LeakSanitizer build in build/sanitize
#   scripts/test.sh --ci        what CI runs: the normal build, then the sanitizer build, both with
#                               warnings as errors
# Extra arguments after the options are passed to ctest (for instance -L storage).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=deps.sh
source "$root/scripts/deps.sh"

mode=plain
case "${1:-}" in
  --sanitize) mode=sanitize; shift ;;
  --ci) mode=ci; shift ;;
esac

quenbor_install_deps
jobs=$(nproc)
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1

# run_suite <build folder> <sanitize ON|OFF> <warnings as errors ON|OFF> [ctest arguments]
run_suite() {
  local build=$1 sanitize=$2 werror=$3
  shift 3
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUENBOR_SANITIZE="$sanitize" \
    -DQUENBOR_WERROR="$werror"
  cmake --build "$build" -j "$jobs"
  (
    if [ "$sanitize" = ON ]; then
      # Leaks are checked; the only ones let through are inside the GL driver and SDL, which we cannot mend.
      export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
      export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/lsan.supp:print_suppressions=0}
      export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
    fi
    cd "$build"
    ctest --output-on-failure -j "$jobs" "$@"
  )
}

case "$mode" in
  plain) run_suite "$root/build/test" OFF OFF "$@" ;;
  sanitize) run_suite "$root/build/sanitize" ON OFF "$@" ;;
  ci)
    run_suite "$root/build/ci" OFF ON "$@"
    run_suite "$root/build/ci-sanitize" ON ON "$@"
    ;;
esac
