#!/usr/bin/env bash
# Builds the benchmarks (Release) and runs the figures a player feels, then prints one table:
# each figure, its floor measured in the same run, their ratio and the goal. Frames are drawn by
# the software renderer on SDL's offscreen driver, the worst case the game is held to.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
jobs=${UNBROKEN_JOBS:-$(nproc)}
out=build/bench
echo "==> Building the benchmarks in $out"
cmake -S . -B "$out" -DCMAKE_BUILD_TYPE=Release -DUNBROKEN_BUILD_TESTS=OFF -DUNBROKEN_BUILD_BENCH=ON > /dev/null
cmake --build "$out" -j "$jobs" --target RenderGameBench PersistenceBench SdlAudioLatencyBench > "$out/build.log" 2>&1 ||
  { tail -n 40 "$out/build.log"; exit 1; }

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SDL_FRAMEBUFFER_ACCELERATION=0
results="$out/results.txt"
echo "==> Running (about two minutes)"
{
  "$out/bench/RenderGameBench" 2>/dev/null
  "$out/bench/PersistenceBench" --benchmark_filter='^(Load|Record)' 2>/dev/null
  "$out/bench/SdlAudioLatencyBench" 2>/dev/null
} | tee "$results" | grep -E '^(BM_|Load|Record)' || true

# The value of counter $2 on the result line of benchmark $1.
value() { grep -E "^$1[/ ]" "$results" | head -n1 | grep -oE "(^| )$2=[0-9.e+-]+[kMG]?" | head -n1 | cut -d= -f2; }

# The time column of benchmark $1, in milliseconds.
ms() { grep -E "^$1[/ ]" "$results" | head -n1 | awk '{ print $2 }'; }

row() {  # figure, now, floor, goal
  local ratio="-"
  if [[ -n "$2" && -n "$3" && "$3" != "-" ]]; then ratio=$(awk -v a="$2" -v b="$3" 'BEGIN { if (b > 0) printf "%.1f", a / b; else print "-" }'); fi
  printf '| %-58s | %12s | %10s | %6s | %-22s |\n' "$1" "${2:--}" "${3:--}" "$ratio" "$4"
}

echo
printf '| %-58s | %12s | %10s | %6s | %-22s |\n' "Figure" "Now" "Floor" "Ratio" "Goal"
printf '|%s|%s|%s|%s|%s|\n' "$(printf -- '-%.0s' {1..60})" "$(printf -- '-%.0s' {1..14})" "$(printf -- '-%.0s' {1..12})" "$(printf -- '-%.0s' {1..8})" "$(printf -- '-%.0s' {1..24})"
row "Frame while tracing the largest level, 540 x 960 (ms)" "$(value BM_GameFrameWhileTracing/540/960 frame_ms)" "$(value BM_GameFrameWhileTracing/540/960 floor_ms)" "<= 4"
row "  worst frame of that trace (ms)" "$(value BM_GameFrameWhileTracing/540/960 worst_ms)" "-" ""
row "  worst frame of the second of completion after it (ms)" "$(value BM_GameFrameWhileTracing/540/960 completion_worst_ms)" "-" ""
row "Frame while tracing the largest level, 1080 x 1920 (ms)" "$(value BM_GameFrameWhileTracing/1080/1920 frame_ms)" "$(value BM_GameFrameWhileTracing/1080/1920 floor_ms)" "<= 8.3"
row "  worst frame of that trace (ms)" "$(value BM_GameFrameWhileTracing/1080/1920 worst_ms)" "-" "<= 16.7"
row "  worst frame of the second of completion after it (ms)" "$(value BM_GameFrameWhileTracing/1080/1920 completion_worst_ms)" "-" "<= 16.7"
row "Process start to the first frame of level 1 (ms)" "$(value BM_ColdStartToLevelOne/540/960 start_ms)" "$(value BM_ColdStartToLevelOne/540/960 floor_ms)" "<= 150"
row "  of which to the menu's first frame taking a tap (ms)" "$(value BM_ColdStartToLevelOne/540/960 menu_ms)" "-" ""
row "Peak memory after tracing, 540 x 960 (MB)" "$(value BM_PeakMemoryAfterTracing/540/960 peak_MB)" "$(value BM_PeakMemoryAfterTracing/540/960 floor_MB)" "<= 60"
row "Peak memory after tracing, 1080 x 1920 (MB)" "$(value BM_PeakMemoryAfterTracing/1080/1920 peak_MB)" "$(value BM_PeakMemoryAfterTracing/1080/1920 floor_MB)" "<= 60"
# A session's floor is one level's peak: the line is flat when the two agree.
row "Peak memory after 12 levels in a row, 1080 x 1920 (MB)" "$(value BM_PeakMemoryAfterLevels/1080/1920 peak_MB)" "$(value BM_PeakMemoryAfterLevels/1080/1920 one_level_MB)" "flat, <= 60"
row "Loading a profile of 10,000 completed levels (ms)" "$(value LoadProfileOfCompletedLevels/10000 load_ms)" "$(value LoadProfileOfCompletedLevels/10000 floor_ms)" "<= 2 x floor"
row "Loading a profile of 100,000 completed levels (ms)" "$(value LoadProfileOfCompletedLevels/100000 load_ms)" "$(value LoadProfileOfCompletedLevels/100000 floor_ms)" "<= 2 x floor"
row "Recording one completion at 100 completed levels (ms)" "$(ms RecordCompletionInProfileOf/100)" "-" "constant in the size"
row "Recording one completion at 100,000 completed levels (ms)" "$(ms RecordCompletionInProfileOf/100000)" "-" "constant in the size"
row "Tap to its sound leaving the mixer, 64-sample buffer (ms)" "$(value BM_TapToMixedSound/64 latency_ms)" "$(value BM_TapToMixedSound/64 buffer_ms)" "<= one buffer (floor)"
row "  the same with the old 1024-sample buffer (ms)" "$(value BM_TapToMixedSound/1024 latency_ms)" "$(value BM_TapToMixedSound/1024 buffer_ms)" ""
