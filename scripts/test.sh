#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless through ctest.
#   scripts/test.sh             normal build in build/test
#   scripts/test.sh --sanitize  AddressSanitizer + UndefinedBehaviorSanitizer + LeakSanitizer build in build/sanitize
#   scripts/test.sh --ci        what CI runs: the normal build in Release and the fixed part of the sweep
#                               of extremes on its game, then the sanitizer build with clang, file by file
#                               (with line tables for its reports and without the benchmarks, which the
#                               Release stage runs briefly), whose fuzz targets then run briefly over their
#                               corpora; both builds with warnings as errors; each stage's time is told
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
# Ninja starts the next compile as soon as one ends, across every target.
generator=()
if command -v ninja >/dev/null; then
  generator=(-G Ninja)
fi

# cpu_seconds: the CPU time (user and system) of every process this script has waited for, in seconds.
# The kernel adds a process's time to its parent's when it is waited for, so it counts every compile and
# every test under the stage's commands; on a busy machine it tells a stage's cost better than its time.
cpu_seconds() {
  local fields
  read -ra fields <"/proc/$$/stat"
  echo $(((fields[15] + fields[16]) / $(getconf CLK_TCK)))
}

# stage <name> <command...>: runs the command and then tells how long it took, and its CPU time.
stage() {
  local name=$1 start=$SECONDS cpu_start
  cpu_start=$(cpu_seconds)
  shift
  "$@"
  echo "scripts/test.sh: $name took $((SECONDS - start)) s, $(($(cpu_seconds) - cpu_start)) s of CPU"
}

# run_suite <build folder> <build type> <sanitize ON|OFF> <warnings as errors ON|OFF> [ctest arguments]
# The CMake options in the array suite_options are added to the configuration.
suite_options=()
run_suite() {
  local build=$1 type=$2 sanitize=$3 werror=$4
  shift 4
  # A folder configured by the other generator is configured afresh.
  if [ -f "$build/CMakeCache.txt" ] && ! grep -q "^CMAKE_GENERATOR:INTERNAL=${generator[1]:-Unix Makefiles}$" \
    "$build/CMakeCache.txt"; then
    rm -rf "$build"
  fi
  cmake "${generator[@]}" -S "$root" -B "$build" -DCMAKE_BUILD_TYPE="$type" -DQUENBOR_SANITIZE="$sanitize" \
    -DQUENBOR_WERROR="$werror" "${suite_options[@]}"
  stage "building $(basename "$build")" cmake --build "$build" -j "$jobs"
  stage "testing $(basename "$build")" run_tests "$build" "$sanitize" "$@"
}

# run_tests <build folder> <sanitize ON|OFF> [ctest arguments]
run_tests() {
  local build=$1 sanitize=$2
  shift 2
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
  StorageFuzz:storage LibraryNestingFuzz:library ResourceListFuzz:resources ScreenFuzz:screen)

# fuzz_runs <build folder>: each target over its whole corpus and then a short, seeded run of mutations,
# so that a target that fails on its own corpus stops CI. What the mutations find goes to the build
# folder, never into the corpus: new inputs to fuzz-found/, a failing input to fuzz-artifacts/.
fuzz_runs() {
  local build=$1 entry target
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

# run_shell_benchmarks <build folder>: the shell benchmarks' quick mode on that build's game, so that
# they keep running; the benchmark programs run among the build's tests (label bench).
run_shell_benchmarks() {
  "$root/bench/startup.sh" --quick "$1/quenbor"
}

case "$mode" in
  plain) run_suite "$root/build/test" RelWithDebInfo OFF OFF "$@" ;;
  sanitize) run_suite "$root/build/sanitize" RelWithDebInfo ON OFF "$@" ;;
  ci)
    ci_start=$SECONDS
    # Release is the optimisation that bench/startup.sh times, without debug information that CI never reads.
    # The test programs' own files, which check and drive but compute little, compile unoptimised: in a
    # third of the time, while the engine they test keeps the build type's optimisation. The benchmarks
    # run only briefly here, to show that they still run, so the engine's batches inline within GCC's
    # usual limits, which compiles them in less time.
    suite_options=(-DQUENBOR_TEST_FLAGS=-O0 -DQUENBOR_BATCH_INLINING=OFF)
    run_suite "$root/build/ci" Release OFF ON "$@"
    stage "running the shell benchmarks" run_shell_benchmarks "$root/build/ci"
    # The fixed part of the sweep on the Release game, a seeded sample of each family of cases (numbers,
    # shapes, text formats, script calls): a fault in any of its cases stops CI.
    stage "running the fixed part of the sweep" "$root/scripts/sweep.sh" --build "$root/build/ci" -j "$jobs" --fixed
    # One clang build for the sanitizers' tests, the fuzz targets and every file alone, which took three
    # builds before. File by file, since the Release stage compiles batches: every source file of the
    # engine and of the test programs compiles alone, and with file_scope_names a name defined at file
    # scope in two files of one library stops the build. At -O1 with line tables, all a sanitizer's
    # report needs, the engine compiles file by file in about the time that GCC took for its batches at
    # -O2; at -O2 it would take a seventh more.
    suite_options=(-DQUENBOR_TEST_FLAGS=-O0 -DQUENBOR_BENCH=OFF -DQUENBOR_FUZZ=ON -DQUENBOR_UNITY=OFF
      "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG"
      "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG")
    CC=clang CXX=clang++ run_suite "$root/build/ci-sanitize" RelWithDebInfo ON ON "$@"
    stage "running the fuzz targets" fuzz_runs "$root/build/ci-sanitize"
    echo "scripts/test.sh: CI took $((SECONDS - ci_start)) s"
    ;;
esac
