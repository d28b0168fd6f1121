#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless through ctest.
#   scripts/test.sh             normal build in build/test
#   scripts/test.sh --sanitize  AddressSanitizer + UndefinedBehaviorSanitizer + LeakSanitizer build in build/sanitize
#   scripts/test.sh --ci        what CI runs: the normal build in Release, then the sanitizer build,
#                               both with warnings as errors, then the fuzz targets built with clang
#                               and run briefly over their corpora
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

if [ "$mode" = ci ]; then
  quenbor_install_deps clang libclang-rt-14-dev  # the fuzz targets
else
  quenbor_install_deps
fi
jobs=$(nproc)
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1

# run_suite <build folder> <build type> <sanitize ON|OFF> <warnings as errors ON|OFF> [ctest arguments]
run_suite() {
  local build=$1 type=$2 sanitize=$3 werror=$4
  shift 4
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE="$type" -DQUENBOR_SANITIZE="$sanitize" \
    -DQUENBOR_WERROR="$werror"
  cmake --build "$build" -j "$jobs"
  (
    if [ "$sanitize" = ON ]; then
      # Leaks are checked; tests/lsan.supp names those let through (none of our own).
      export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
      export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/lsan.supp:print_suppressions=0}
      export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
    fi
    cd "$build"
    ctest --output-on-failure -j "$jobs" "$@"
  )
}

# Each fuzz target and the folder of tests/fuzz/corpus/ it starts from.
fuzz_targets=(XmlReaderFuzz:xml TgaReaderFuzz:tga WavReaderFuzz:wav BitmapFontFuzz:font LevelFileFuzz:level
  StorageFuzz:storage)

# run_fuzz <build folder>: builds the fuzz targets and runs each over its whole corpus and then a
# short, seeded run of mutations, so that a target that no longer builds or fails on its own corpus
# stops CI. What the mutations find goes to the build folder, never into the corpus: new inputs to
# fuzz-found/, a failing input to fuzz-artifacts/.
run_fuzz() {
  local build=$1 entry target names=()
  for entry in "${fuzz_targets[@]}"; do
    names+=("${entry%%:*}")
  done
  # Unoptimised and without debug information (no build type's flags): building takes the time here,
  # and a brief run needs no speed.
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=None -DQUENBOR_FUZZ=ON -DQUENBOR_BENCH=OFF
  cmake --build "$build" -j "$jobs" --target "${names[@]}"
  rm -rf "$build/fuzz-found" "$build/fuzz-artifacts"
  mkdir -p "$build/fuzz-artifacts"
  for entry in "${fuzz_targets[@]}"; do
    target=${entry%%:*}
    mkdir -p "$build/fuzz-found/$target"
    # Absolute paths: some targets change their current directory.
    "$build/tests/fuzz/$target" -seed=1 -runs=2000 -artifact_prefix="$build/fuzz-artifacts/$target-" \
      "$build/fuzz-found/$target" "$root/tests/fuzz/corpus/${entry#*:}"
  done
}

case "$mode" in
  plain) run_suite "$root/build/test" RelWithDebInfo OFF OFF "$@" ;;
  sanitize) run_suite "$root/build/sanitize" RelWithDebInfo ON OFF "$@" ;;
  ci)
    # Release, the build that is shipped and timed, inlines the most: a template called where its
    # definition is out of reach fails to link there first, when no other object happens to carry it.
    run_suite "$root/build/ci" Release OFF ON "$@"
    run_suite "$root/build/ci-sanitize" RelWithDebInfo ON ON "$@"
    run_fuzz "$root/build/ci-fuzz"
    ;;
esac
