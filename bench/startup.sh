#!/usr/bin/env bash
# Times the game headless on the sample data: ten starts up to the first presented frame, each with its
# peak memory, then one run of 600 frames with the main thread's CPU time per frame for update and draw
# and for the present, and its peak memory. Then a long run: a player who has bought the five comfort
# devices opens the shop and stays there for 6000 frames, with the resident memory at the shop's frame
# 1000 and at its last frame beside the peak, which shows whether memory stays flat. Between the two, the
# first level's field with the player's first swaps, frame by frame: how the frames' main-thread CPU
# times spread, so that a stretch of slow frames shows where an average would hide it. The game measures
# itself through its test driver (QUENBOR_TIMING, QUENBOR_EXIT_AFTER_FRAMES, QUENBOR_DRIVE, QUENBOR_SEED,
# QUENBOR_FIXED_STEP_MS; see platform/TestDriver.h).
# Beside it, the raw baseline: SDL and OpenGL alone opening the window and presenting one frame, and
# going on for as many frames as the long run, drawing quads from client arrays.
# The start-up is also timed to the main menu's first frame, beside the first frame, with the process's CPU
# time and the peak memory; given a second data folder, the same binary starts from it in turns with the
# sample data, so the two load screens compare in one run.
#   bench/startup.sh                                  builds the Release game in build/release and times it
#   bench/startup.sh <game binary>                    times that binary instead
#   bench/startup.sh <game binary> <data folder>      also times its start-up on that data folder
#   bench/startup.sh --quick [<game binary> [...]]    checks that every step still runs, the figures aside:
#                                                     one run of each kind, 60 frames, a shop run of 200
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source-path=SCRIPTDIR source=../scripts/deps.sh
source "$root/scripts/deps.sh"

# How many runs each start-up figure is the median of (and in words), the frames of the frame run, the
# long run's frame at which its memory is first read and its length.
runs=10 runs_text="ten runs" frames=600 early_frame=1000 long_frames=6000 swap_rows=4 quick=no
if [ "${1:-}" = --quick ]; then
  runs=1 runs_text="one run" frames=60 early_frame=100 long_frames=200 swap_rows=1 quick=yes
  shift
fi

# GNU time reports the peak resident memory (%M); Debian's minimal images lack it.
quenbor_install_deps time

build="$root/build/release"
# build_release <target...>: builds the targets in the Release build folder, configured first.
build_release() {
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUENBOR_TESTS=OFF -DQUENBOR_BENCH=ON
  cmake --build "$build" -j "$(nproc)" --target "$@"
}
other_data=""
if [ $# -ge 2 ]; then
  other_data=$(realpath -m "$2")
  other_label=$other_data
  if [ ! -f "$other_data/start.lua" ]; then
    echo "bench/startup.sh: no game data in $other_data" >&2
    exit 1
  fi
fi
baseline="$build/bench/first_frame_baseline"
if [ $# -ge 1 ]; then
  binary=$(realpath -m "$1")
  # The quick mode takes the baseline built beside the given game when there is one.
  if [ "$quick" = yes ] && [ -x "$(dirname "$binary")/bench/first_frame_baseline" ]; then
    baseline="$(dirname "$binary")/bench/first_frame_baseline"
  else
    build_release first_frame_baseline
  fi
else
  build_release quenbor first_frame_baseline
  binary="$build/quenbor"
fi
if [ ! -x "$binary" ]; then
  echo "bench/startup.sh: no game binary at $binary" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# pid-then <file> <program> [<arguments>]: writes its process id to the file, then becomes the program,
# so that under /usr/bin/time the id is the game's.
cat >"$work/pid-then" <<'SCRIPT'
#!/bin/sh
echo $$ >"$1"
shift
exec "$@"
SCRIPT
chmod +x "$work/pid-then"

# The per-user folder of the game under a home's XDG_DATA_HOME.
game_folder="Velmora Entertainment/Quenbor Final 20080622"

# run_game <frames> <name> [<drive file> [<Storage.xml> [NAME=value...]]]: one headless run with a home of
# its own, started in $DATA (data/ unless set), ended by the test driver after <frames> frames; the stored
# variables start from the given Storage.xml, and the NAME=value pairs are set in its environment. Leaves
# $work/<name>.timing, $work/<name>.rss (kilobytes) and $work/<name>.pid (the game's process id, written
# as it starts). RUN_SECONDS (300 unless set) ends a run that hangs.
run_game() {
  local frames=$1 name=$2 drive=${3:-} storage=${4:-}
  shift $(($# < 4 ? $# : 4))
  local home="$work/$name.home"
  mkdir -p "$home/config" "$home/data" "$home/cache" "$home/state" "$home/runtime"
  chmod 700 "$home/runtime"
  if [ -n "$storage" ]; then
    mkdir -p "$home/data/$game_folder"
    cp "$storage" "$home/data/$game_folder/Storage.xml"
    cp "$root/data/GameInfo.xml" "$home/data/$game_folder/GameInfo.xml"
  fi
  local status=0
  (
    cd "${DATA:-$root/data}"
    env HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" \
      XDG_STATE_HOME="$home/state" XDG_RUNTIME_DIR="$home/runtime" \
      SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
      QUENBOR_EXIT_AFTER_FRAMES="$frames" QUENBOR_TIMING="$work/$name.timing" ${drive:+QUENBOR_DRIVE="$drive"} "$@" \
      timeout "${RUN_SECONDS:-300}" /usr/bin/time -f %M -o "$work/$name.rss" \
      "$work/pid-then" "$work/$name.pid" "$binary"
  ) >"$work/$name.log" 2>&1 || status=$?
  if [ "$status" -ne 0 ] || [ ! -s "$work/$name.timing" ]; then
    echo "bench/startup.sh: run $name ended with status $status; its output:" >&2
    cat "$work/$name.log" >&2
    exit 1
  fi
  # The driver names the lines it never pushed: such a run never reached the screens it was to measure.
  if grep -q "drive lines never came" "$work/$name.log"; then
    echo "bench/startup.sh: run $name did not follow its drive file to the end; its output:" >&2
    cat "$work/$name.log" >&2
    exit 1
  fi
}

# mib <kilobytes>: "-" for "-" (a figure a short run never reached)
mib() {
  awk -v k="$1" 'BEGIN { if (k == "-") printf "-"; else printf "%.1f", k / 1024 }'
}

# value <timing file> <name>
value() {
  awk -v name="$2" '$1 == name { print $2; found = 1 } END { if (!found) print "-" }' "$1"
}

# median_of <field>: the median of the sorted numbers in awk's array of that name.
median_of() {
  echo "(${1}[int((NR + 1) / 2)] + ${1}[int(NR / 2) + 1]) / 2"
}

echo "Start-up: $runs_text to the first presented frame"
for run in $(seq "$runs"); do
  run_game 1 "start$run"
  seconds=$(value "$work/start$run.timing" first_frame_seconds)
  # /usr/bin/time writes its figure on the last line, after any note of its own.
  rss=$(tail -n 1 "$work/start$run.rss")
  printf '  run %2d: first frame after %s s, peak memory %s MiB\n' "$run" "$seconds" "$(mib "$rss")"
  echo "$seconds $rss" >>"$work/starts"
done
sort -n "$work/starts" | awk '
  { seconds[NR] = $1; rss[NR] = $2; if ($2 > peak) peak = $2 }
  END {
    printf "  first frame: min %.6f s, median %.6f s, max %.6f s\n", seconds[1], '"$(median_of seconds)"', seconds[NR]
    printf "  peak memory: max %.1f MiB\n", peak / 1024
  }'

# The drive of a run to the main menu: a press skips the splash picture, and the menu's first frame ends it.
printf 'screen splash\n1 down left\n2 up left\nscreen main_menu\n1 close\n' >"$work/to-menu.drive"
# menu_runs <label> <data folder> <run>: one run to the main menu on that data, its figures appended to
# $work/menu-<label>: first frame, main menu, process CPU at the main menu, peak memory (kilobytes).
menu_runs() {
  DATA=$2 run_game 100000 "menu-$1-$3" "$work/to-menu.drive"
  local timing="$work/menu-$1-$3.timing"
  echo "$(value "$timing" first_frame_seconds) $(value "$timing" main_menu_first_frame_seconds)" \
    "$(value "$timing" main_menu_first_frame_cpu_seconds) $(tail -n 1 "$work/menu-$1-$3.rss")" >>"$work/menu-$1"
}
# menu_medians <label>: the medians of the runs' figures.
menu_medians() {
  for column in 1 2 3 4; do
    cut -d ' ' -f "$column" "$work/menu-$1" | sort -n | awk '{ v[NR] = $1 } END { printf "%.3f ", '"$(median_of v)"' }'
  done
}
if [ -n "$other_data" ]; then
  echo "Start-up to the main menu: $runs_text on the sample data and as many on $other_label, in turns (medians)"
else
  echo "Start-up to the main menu: $runs_text (medians)"
fi
# Compared, both start from copies side by side in the work folder, so that where a folder lies (a
# checkout's data starts its first frame later than a copy of it elsewhere) weighs on neither.
sample_data="$root/data"
if [ -n "$other_data" ]; then
  cp -a "$root/data" "$work/sample-data"
  cp -a "$other_data" "$work/other-data"
  sample_data="$work/sample-data"
  other_data="$work/other-data"
fi
for run in $(seq "$runs"); do
  menu_runs sample "$sample_data" "$run"
  if [ -n "$other_data" ]; then
    menu_runs other "$other_data" "$run"
  fi
done
read -r first menu cpu rss <<<"$(menu_medians sample)"
echo "  sample data: first frame $first s, main menu $menu s, process CPU at the main menu $cpu s," \
  "peak memory $(mib "$rss") MiB"
if [ -n "$other_data" ]; then
  read -r other_first other_menu other_cpu other_rss <<<"$(menu_medians other)"
  echo "  $other_label: first frame $other_first s, main menu $other_menu s, process CPU at the main menu" \
    "$other_cpu s, peak memory $(mib "$other_rss") MiB"
  awk -v a="$menu" -v b="$other_menu" -v c="$cpu" -v d="$other_cpu" \
    'BEGIN { printf "  sample data against the other: main menu %.2f times, its CPU %.2f times\n", a / b, c / d }'
fi

echo "Baseline: SDL and OpenGL alone, $runs_text to the first presented frame"
for run in $(seq "$runs"); do
  env HOME="$work" SDL_VIDEODRIVER=offscreen /usr/bin/time -f %M -o "$work/baseline.rss" "$baseline" >"$work/baseline.out"
  echo "$(value "$work/baseline.out" first_frame_seconds) $(tail -n 1 "$work/baseline.rss")" >>"$work/baselines"
done
sort -n "$work/baselines" | awk '
  { seconds[NR] = $1; if ($2 > peak) peak = $2 }
  END {
    printf "  first frame: min %.6f s, median %.6f s, max %.6f s\n", seconds[1], '"$(median_of seconds)"', seconds[NR]
    printf "  peak memory: max %.1f MiB\n", peak / 1024
  }'

echo "Frames: one run of $frames frames (averages over the frames after the first)"
# A press skips the splash picture once it shows, so that most frames are the main menu's. The main
# menu's one line moves nothing: it is there so that a run that never reaches the menu fails.
printf 'screen splash\n1 down left\n2 up left\nscreen main_menu\n1 wait 0\n' >"$work/skip-splash.drive"
run_game "$frames" frames "$work/skip-splash.drive"
timing="$work/frames.timing"
awk '
  $1 == "frames" { printf "  frames presented: %d\n", $2 }
  $1 == "update_draw_cpu_seconds_per_frame" { printf "  main thread CPU per frame, update and draw: %.3f ms\n", $2 * 1000 }
  $1 == "present_cpu_seconds_per_frame" { printf "  main thread CPU per frame, present: %.3f ms\n", $2 * 1000 }' "$timing"
echo "  peak memory: $(mib "$(tail -n 1 "$work/frames.rss")") MiB"

# click FRAME X ROW: the lines of a left click at a window position (a row counted from the top, where
# the end-to-end fixture's Click takes game coordinates), written as Click writes them: the move at the
# frame, the press and the release in the two frames after it.
click() { printf '%d move %d %d\n%d down left\n%d up left\n' "$1" "$2" "$3" $(($1 + 1)) $(($1 + 2)); }

echo "Field: the first level's first swaps, frame by frame (seeded, 20 ms a frame)"
# The main menu's "Match three" (x 140, row 99), then, from the field's frame 20, a swap every 14 frames:
# each chip of the rows 2 to 5 (of the first $swap_rows) dragged 12 pixels onto its right neighbour,
# which makes the level's first runs and their effects; 100 frames after the last swap the game closes.
# The cells are 44 pixels wide: column c's middle is at x 176 + 44 c, row r's at window row 453 - 44 (7 - r).
{
  printf 'screen splash\n1 down left\n2 up left\nscreen main_menu\n'
  click 30 140 99
  printf 'screen match3\n'
  frame=20
  for ((row = 2; row < 2 + swap_rows; ++row)); do
    for ((column = 0; column < 7; ++column)); do
      x=$((176 + 44 * column)) y=$((453 - 44 * (7 - row)))
      printf '%d move %d %d\n%d down left\n%d move %d %d\n%d up left\n' \
        "$frame" "$x" "$y" $((frame + 1)) $((frame + 2)) $((x + 12)) "$y" $((frame + 3))
      frame=$((frame + 14))
    done
  done
  printf '%d close\n' $((frame + 100))
} >"$work/field.drive"
run_game 100000 field "$work/field.drive" "" QUENBOR_SEED=7 QUENBOR_FIXED_STEP_MS=20
# The field's frames from its first one on, each the sum of its update and draw and its present, sorted.
awk -v from="$(value "$work/field.timing" match3_first_frame)" '
  match($1, /^frame_[0-9]+_/) {
    frame = substr($1, 7, RLENGTH - 7) + 0
    if (frame >= from) { cpu[frame] += $2 * 1000 }
  }
  END { for (frame in cpu) { print cpu[frame] } }' "$work/field.timing" | sort -g >"$work/field.frames"
awk '
  { sorted[NR] = $1; total += $1; if ($1 > 8) { slow++ } }
  END {
    printf "  frames on the field: %d, main thread CPU in all: %.0f ms\n", NR, total
    printf "  per frame: median %.2f ms, 95th percentile %.2f ms, slowest %.1f ms; frames over 8 ms: %d\n",
      (sorted[int((NR + 1) / 2)] + sorted[int(NR / 2) + 1]) / 2, sorted[int(NR * 0.95 + 0.5)], sorted[NR], slow + 0
  }' "$work/field.frames"

echo "Long run: the shop with the five comfort devices bought, $long_frames frames after it opened (seeded, 20 ms a frame)"
# A player with money who has bought every comfort device: they stand beside the tank in the shop.
devices=""
for device in "1 Compressor" "1 Filter" "1 Thermoregulator" "1 Sunlight" "1 Feeder"; do
  devices+="<Variable name=\"$device\" type=\"string\" value=\"Bought\"/>"
done
sed "s#</Storage>#<Player name=\"Player\"><Variable name=\"Money\" type=\"int\" value=\"2000\"/>$devices</Player><ActivePlayer name=\"Player\"/></Storage>#" \
  "$root/data/Storage.xml" >"$work/shop-storage.xml"
# The main menu's "Gallery" (x 140, row 459: the middle of the button that the end-to-end fixture names
# by MAIN_MENU_X, MAIN_MENU_WIDTH, GALLERY_Y and MAIN_MENU_HEIGHT), the gallery's first screen's
# "Samples" (x 400, row 132), the menu's "Aquarium" (x 680, row 409), the aquarium's "Shop" (x 380,
# row 529), each once its screen stands.
# A captured frame marks the shop's frames $early_frame and $long_frames; the game then sleeps, a pause in which
# its memory is read.
cat >"$work/shop.drive" <<DRIVE
screen splash
1 down left
2 up left
screen main_menu
$(click 30 140 459)
screen first
$(click 30 400 132)
screen menu
$(click 30 680 409)
screen aquarium
$(click 30 380 529)
screen shop
$early_frame capture $work/shop-early.ppm
$((early_frame + 1)) wait 500
$long_frames capture $work/shop-late.ppm
$((long_frames + 1)) wait 500
$((long_frames + 2)) close
DRIVE
RUN_SECONDS=1200 run_game 30000 shop "$work/shop.drive" "$work/shop-storage.xml" QUENBOR_SEED=1 QUENBOR_FIXED_STEP_MS=20 &
long_run=$!
: >"$work/shop.samples"
for marker in early late; do
  until [ -e "$work/shop-$marker.ppm" ] || ! kill -0 "$long_run" 2>/dev/null; do
    sleep 0.02
  done
  # Past the writing of the captured frame, inside the pause.
  sleep 0.1
  awk -v marker="$marker" '$1 == "VmRSS:" { print marker, $2 }' "/proc/$(cat "$work/shop.pid")/status" \
    >>"$work/shop.samples" 2>/dev/null || true
done
wait "$long_run"
if [ ! -e "$work/shop-late.ppm" ]; then
  echo "bench/startup.sh: the long run never reached the shop's frame $long_frames; its output:" >&2
  cat "$work/shop.log" >&2
  exit 1
fi
awk '$1 == "frames" { printf "  frames presented: %d\n", $2 }' "$work/shop.timing"
# mib_of <marker>: the memory read at that marker, "-" when it could not be read.
mib_of() {
  awk -v marker="$1" '$1 == marker { printf "%.1f", $2 / 1024; found = 1 } END { if (!found) printf "-" }' \
    "$work/shop.samples"
}
echo "  memory at frame $early_frame of the shop: $(mib_of early) MiB, at frame $long_frames: $(mib_of late) MiB"
echo "  peak memory: $(mib "$(tail -n 1 "$work/shop.rss")") MiB"

baseline_frames=$(value "$work/shop.timing" frames)
echo "Baseline: SDL and OpenGL alone, $baseline_frames frames of 2000 quads from client arrays"
env HOME="$work" SDL_VIDEODRIVER=offscreen /usr/bin/time -f %M -o "$work/baseline-long.rss" "$baseline" "$baseline_frames" 2000 \
  >"$work/baseline-long.out"
echo "  memory at frame 1000: $(mib "$(value "$work/baseline-long.out" rss_kib_at_frame_1000)") MiB, at the end: $(mib "$(value "$work/baseline-long.out" rss_kib_at_end)") MiB"
echo "  peak memory: $(mib "$(tail -n 1 "$work/baseline-long.rss")") MiB"
