#!/usr/bin/env bash
# Builds the benchmarks (Release) and runs the figures a player feels, then prints one table:
# each figure, its floor measured in the same run, their ratio, the goal and whether it is met.
# The game runs as the desktop game does: sound on (SDL's dummy driver), the analytics events
# written to their files, the largest shipped level traced, frames drawn by the software renderer
# on SDL's offscreen driver (the worst case the game is held to). Every program runs in several
# rounds (UNBROKEN_BENCH_ROUNDS, default 3): a figure is the median of the rounds, with their
# range beside it so a busy machine shows; a worst frame is the worst of every pass of every round.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
jobs=${UNBROKEN_JOBS:-$(nproc)}
rounds=${UNBROKEN_BENCH_ROUNDS:-3}
out=build/bench
echo "==> Building the benchmarks in $out"
cmake -S . -B "$out" -DCMAKE_BUILD_TYPE=Release -DUNBROKEN_BUILD_TESTS=OFF -DUNBROKEN_BUILD_BENCH=ON > /dev/null
cmake --build "$out" -j "$jobs" --target RenderGameBench PersistenceBench SdlAudioLatencyBench CoreBench > "$out/build.log" 2>&1 ||
  { tail -n 40 "$out/build.log"; exit 1; }

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SDL_FRAMEBUFFER_ACCELERATION=0
results="$out/results.txt"
: > "$results"
echo "==> Running $rounds rounds (about three minutes each)"
for round in $(seq 1 "$rounds"); do
  echo "-- round $round"
  {
    "$out/bench/RenderGameBench" 2>/dev/null
    "$out/bench/PersistenceBench" --benchmark_filter='^(Load|Record)' 2>/dev/null
    "$out/bench/SdlAudioLatencyBench" 2>/dev/null
    "$out/bench/CoreBench" --benchmark_filter='^BM_TracingFrame$' 2>/dev/null
  } | tee -a "$results" | grep -E '^(BM_|Load|Record)' || true
done

# Every round's value of counter $2 on the result lines of benchmark $1, one a line.
values() { grep -E "^$1[/ ]" "$results" | grep -oE "(^| )$2=[0-9.e+-]+[kMG]?" | cut -d= -f2 |
  awk '{ v = $1; if (v ~ /k$/) v *= 1e3; else if (v ~ /M$/) v *= 1e6; else if (v ~ /G$/) v *= 1e9; print v + 0 }'; }
# Every round's time column of benchmark $1, converted to unit $2 (ms or us).
times() { grep -E "^$1 " "$results" | awk -v unit="$2" '{
  t = $2; u = $3; f = 1
  if (u == "ns") f = 1e-6; else if (u == "us") f = 1e-3; else if (u == "s") f = 1e3
  t *= f; if (unit == "us") t *= 1e3; print t }'; }

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR) printf "%.3g", (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
largest() { sort -g | tail -n1 | awk '{ printf "%.3g", $1 }'; }
sum() { awk '{ s += $1 } END { printf "%d", s }'; }
spread() { sort -g | awk '{ v[NR] = $1 } END { if (NR > 1) printf "%.3g-%.3g", v[1], v[NR]; else if (NR) printf "%.3g", v[1] }'; }

# figure, value, rounds' range, floor, goal kind (max N | ratio N | none), goal text
row() {
  local ratio="-" met="-"
  if [[ -n "$2" && -n "$4" && "$4" != "-" ]]; then
    ratio=$(awk -v a="$2" -v b="$4" 'BEGIN { if (b > 0) printf "%.1f", a / b; else print "-" }')
  fi
  case "$5" in
    max\ *) [[ -n "$2" ]] && met=$(awk -v a="$2" -v g="${5#max }" 'BEGIN { print (a <= g ? "yes" : "NO") }') ;;
    ratio\ *) [[ "$ratio" != "-" ]] && met=$(awk -v r="$ratio" -v g="${5#ratio }" 'BEGIN { print (r <= g ? "yes" : "NO") }') ;;
  esac
  printf '| %-62s | %9s | %13s | %9s | %6s | %-16s | %-4s |\n' "$1" "${2:--}" "${3:--}" "${4:--}" "$ratio" "$6" "$met"
}

trace=BM_GameFrameWhileTracing/1080/1920
start=BM_ColdStartToLevelOne/540/960
echo
printf '| %-62s | %9s | %13s | %9s | %6s | %-16s | %-4s |\n' "Figure (median of $rounds rounds)" "Now" "Rounds" "Floor" "Ratio" "Goal" "Met"
printf '|%s|%s|%s|%s|%s|%s|%s|\n' "$(printf -- '-%.0s' {1..64})" "$(printf -- '-%.0s' {1..11})" "$(printf -- '-%.0s' {1..15})" "$(printf -- '-%.0s' {1..11})" "$(printf -- '-%.0s' {1..8})" "$(printf -- '-%.0s' {1..18})" "$(printf -- '-%.0s' {1..6})"
row "Frame mean while tracing the largest level, 1080 x 1920 (ms)" "$(values $trace frame_ms | median)" "$(values $trace frame_ms | spread)" "$(values $trace floor_ms | median)" "max 8.3" "<= 8.3"
worst=$(values $trace worst_ms | largest)
completion=$(values $trace completion_worst_ms | largest)
row "  worst frame of every pass, tracing (ms)" "$worst" "$(values $trace worst_ms | spread)" "-" "max 16.7" "<= 16.7 every time"
row "  worst frame of every pass, the second of completion (ms)" "$completion" "$(values $trace completion_worst_ms | spread)" "-" "max 16.7" "<= 16.7 every time"
row "  the worst frame's place: frame of its pass (the trace has $(values $trace worst_trace_frames | largest))" "$(values $trace worst_at_frame | median)" "$(values $trace worst_at_frame | spread)" "-" "none" "-"
row "  the worst frame's engine part (cpu ms)" "$(values $trace worst_engine_cpu_ms | median)" "$(values $trace worst_engine_cpu_ms | spread)" "-" "none" "-"
row "  the worst frame's drawing (cpu ms)" "$(values $trace worst_draw_cpu_ms | median)" "$(values $trace worst_draw_cpu_ms | spread)" "-" "none" "-"
row "  passes with a frame over 16.7 ms, of $(values $trace passes | sum)" "$(values $trace passes_over_budget | sum)" "-" "-" "max 0" "none"
row "Frame mean while tracing the largest level, 540 x 960 (ms)" "$(values BM_GameFrameWhileTracing/540/960 frame_ms | median)" "$(values BM_GameFrameWhileTracing/540/960 frame_ms | spread)" "$(values BM_GameFrameWhileTracing/540/960 floor_ms | median)" "max 4" "<= 4"
row "Peak memory after tracing the largest level, 1080 x 1920 (MB)" "$(values BM_PeakMemoryAfterTracing/1080/1920 peak_MB | median)" "$(values BM_PeakMemoryAfterTracing/1080/1920 peak_MB | spread)" "$(values BM_PeakMemoryAfterTracing/1080/1920 floor_MB | median)" "max 50" "<= 50"
# A session's floor is one level's peak: the line is flat when the two agree.
row "Peak memory after 12 levels in a row, 1080 x 1920 (MB)" "$(values BM_PeakMemoryAfterLevels/1080/1920 peak_MB | median)" "$(values BM_PeakMemoryAfterLevels/1080/1920 peak_MB | spread)" "$(values BM_PeakMemoryAfterLevels/1080/1920 one_level_MB | median)" "max 50" "flat, <= 50"
row "Cold start to level 1's first frame, timed from outside (ms)" "$(values $start start_ms | median)" "$(values $start start_ms | spread)" "$(values $start floor_ms | median)" "max 60" "<= 60"
row "  of which to the menu's first frame taking a tap (ms)" "$(values $start menu_ms | median)" "$(values $start menu_ms | spread)" "-" "max 30" "<= 30"
row "  a process of this program that exits at once (ms)" "$(values $start process_ms | median)" "$(values $start process_ms | spread)" "-" "none" "-"
# Where the start goes, in processor milliseconds (a busy machine stretches the wall clock, not
# these), except the spawn and the loop's waiting for the display's pace.
step() { row "    $1" "$(values $start "$2" | median)" "$(values $start "$2" | spread)" "-" "none" "-"; }
step "spawn to main (wall ms)" step_process_ms
step "before main: the program and its libraries loaded (cpu ms)" step_before_main_ms
step "window and renderer (cpu ms)" step_window_ms
step "sound opened (cpu ms)" step_audio_ms
step "services installed (cpu ms)" step_services_ms
step "first frame: scene built (cpu ms)" step_first_engine_ms
step "first frame: drawn, first texts rasterised (cpu ms)" step_first_draw_ms
step "frames to the menu: engine (cpu ms)" step_menu_engine_ms
step "frames to the menu: drawing (cpu ms)" step_menu_draw_ms
step "frames to the menu after the first (count)" step_menu_frames
step "menu to level 1: engine (cpu ms)" step_level_engine_ms
step "menu to level 1: drawing (cpu ms)" step_level_draw_ms
step "menu to level 1 (frames)" step_level_frames
step "the loop waiting for the display's pace (wall ms)" step_waiting_ms
step "whole start to level 1 (cpu ms)" step_cpu_total_ms
row "Loading a profile of 10,000 completed levels (ms)" "$(values LoadProfileOfCompletedLevels/10000 load_ms | median)" "$(values LoadProfileOfCompletedLevels/10000 load_ms | spread)" "$(values LoadProfileOfCompletedLevels/10000 floor_ms | median)" "ratio 2" "<= 2 x floor"
row "Loading a profile of 100,000 completed levels (ms)" "$(values LoadProfileOfCompletedLevels/100000 load_ms | median)" "$(values LoadProfileOfCompletedLevels/100000 load_ms | spread)" "$(values LoadProfileOfCompletedLevels/100000 floor_ms | median)" "ratio 2" "<= 2 x floor"
row "Recording one completion at 100 completed levels (ms)" "$(times RecordCompletionInProfileOf/100 ms | median)" "$(times RecordCompletionInProfileOf/100 ms | spread)" "-" "none" "constant in size"
row "Recording one completion at 100,000 completed levels (ms)" "$(times RecordCompletionInProfileOf/100000 ms | median)" "$(times RecordCompletionInProfileOf/100000 ms | spread)" "-" "none" "constant in size"
row "Headless tracing frame, the largest level (us)" "$(times BM_TracingFrame us | median)" "$(times BM_TracingFrame us | spread)" "-" "max 8" "<= 8"
row "Tap to its sound leaving the mixer, 64-sample buffer (ms)" "$(values BM_TapToMixedSound/64 latency_ms | median)" "$(values BM_TapToMixedSound/64 latency_ms | spread)" "$(values BM_TapToMixedSound/64 buffer_ms | median)" "none" "<= one buffer"
row "  the same with the old 1024-sample buffer (ms)" "$(values BM_TapToMixedSound/1024 latency_ms | median)" "$(values BM_TapToMixedSound/1024 latency_ms | spread)" "$(values BM_TapToMixedSound/1024 buffer_ms | median)" "none" "-"
