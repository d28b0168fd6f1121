#!/usr/bin/env bash
# Times the game headless on the sample data: ten starts up to the first presented frame, each with its
# peak memory, then one run of 600 frames with the main thread's CPU time per frame for update and draw
# and for the present. The game measures itself through its test driver (QUENBOR_TIMING,
# QUENBOR_EXIT_AFTER_FRAMES; see platform/TestDriver.h).
# Beside it, the raw baseline: SDL and OpenGL alone opening the window and presenting one frame.
#   bench/startup.sh                  builds the Release game in build/release and times it
#   bench/startup.sh <game binary>    times that binary instead
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source-path=SCRIPTDIR source=../scripts/deps.sh
source "$root/scripts/deps.sh"

# GNU time reports the peak resident memory (%M); Debian's minimal images lack it.
quenbor_install_deps time

build="$root/build/release"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUENBOR_TESTS=OFF -DQUENBOR_BENCH=ON
if [ $# -ge 1 ]; then
  binary=$(realpath -m "$1")
  cmake --build "$build" -j "$(nproc)" --target first_frame_baseline
else
  cmake --build "$build" -j "$(nproc)" --target quenbor first_frame_baseline
  binary="$build/quenbor"
fi
baseline="$build/bench/first_frame_baseline"
if [ ! -x "$binary" ]; then
  echo "bench/startup.sh: no game binary at $binary" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# run_game <frames> <name> [<drive file>]: one headless run with a home of its own, started in data/, ended
# by the test driver after <frames> frames. Leaves $work/<name>.timing and $work/<name>.rss (kilobytes).
run_game() {
  local frames=$1 name=$2 drive=${3:-}
  local home="$work/$name.home"
  mkdir -p "$home/config" "$home/data" "$home/cache" "$home/state" "$home/runtime"
  chmod 700 "$home/runtime"
  local status=0
  (
    cd "$root/data"
    env HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" \
      XDG_STATE_HOME="$home/state" XDG_RUNTIME_DIR="$home/runtime" \
      SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
      QUENBOR_EXIT_AFTER_FRAMES="$frames" QUENBOR_TIMING="$work/$name.timing" ${drive:+QUENBOR_DRIVE="$drive"} \
      timeout 300 /usr/bin/time -f %M -o "$work/$name.rss" "$binary"
  ) >"$work/$name.log" 2>&1 || status=$?
  if [ "$status" -ne 0 ] || [ ! -s "$work/$name.timing" ]; then
    echo "bench/startup.sh: run $name ended with status $status; its output:" >&2
    cat "$work/$name.log" >&2
    exit 1
  fi
}

# value <timing file> <name>
value() {
  awk -v name="$2" '$1 == name { print $2; found = 1 } END { if (!found) print "-" }' "$1"
}

echo "Start-up: ten runs to the first presented frame"
for run in 1 2 3 4 5 6 7 8 9 10; do
  run_game 1 "start$run"
  seconds=$(value "$work/start$run.timing" first_frame_seconds)
  # /usr/bin/time writes its figure on the last line, after any note of its own.
  rss=$(tail -n 1 "$work/start$run.rss")
  printf '  run %2d: first frame after %s s, peak memory %s MiB\n' "$run" "$seconds" "$(awk -v k="$rss" 'BEGIN { printf "%.1f", k / 1024 }')"
  echo "$seconds $rss" >>"$work/starts"
done
sort -n "$work/starts" | awk '
  { seconds[NR] = $1; rss[NR] = $2; if ($2 > peak) peak = $2 }
  END {
    printf "  first frame: min %.6f s, median %.6f s, max %.6f s\n", seconds[1], (seconds[5] + seconds[6]) / 2, seconds[NR]
    printf "  peak memory: max %.1f MiB\n", peak / 1024
  }'

echo "Baseline: SDL and OpenGL alone, ten runs to the first presented frame"
for run in 1 2 3 4 5 6 7 8 9 10; do
  env HOME="$work" SDL_VIDEODRIVER=offscreen /usr/bin/time -f %M -o "$work/baseline.rss" "$baseline" >"$work/baseline.out"
  echo "$(value "$work/baseline.out" first_frame_seconds) $(tail -n 1 "$work/baseline.rss")" >>"$work/baselines"
done
sort -n "$work/baselines" | awk '
  { seconds[NR] = $1; if ($2 > peak) peak = $2 }
  END {
    printf "  first frame: min %.6f s, median %.6f s, max %.6f s\n", seconds[1], (seconds[5] + seconds[6]) / 2, seconds[NR]
    printf "  peak memory: max %.1f MiB\n", peak / 1024
  }'

echo "Frames: one run of 600 frames (averages over the frames after the first)"
# A press skips the splash picture once it shows, so that most frames are the main loop's.
printf '3 wait 1000\n4 down left\n4 up left\n5 wait 600\n' >"$work/skip-splash.drive"
run_game 600 frames "$work/skip-splash.drive"
timing="$work/frames.timing"
awk '
  $1 == "frames" { printf "  frames presented: %d\n", $2 }
  $1 == "update_draw_cpu_seconds_per_frame" { printf "  main thread CPU per frame, update and draw: %.3f ms\n", $2 * 1000 }
  $1 == "present_cpu_seconds_per_frame" { printf "  main thread CPU per frame, present: %.3f ms\n", $2 * 1000 }' "$timing"
