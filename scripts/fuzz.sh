#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang (AddressSanitizer + UBSan) and runs each
# for SECONDS (default 20), several at a time. New inputs go to build/fuzz/corpus/<target>; the
# seeds are the shipped assets and tests/fuzz/corpus/<target>, which are only read. A finding is
# written to build/fuzz/findings/ and fails the run. One line per target goes to standard output
# and to build/figures/fuzz.txt (FUZZ_FIGURES names another file).
#
#   scripts/fuzz.sh [SECONDS]      FUZZ_JOBS=N sets how many targets run at once (default 4),
#                                  FUZZ_TARGETS="level script" picks targets
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
jobs=${FUZZ_JOBS:-4}
build=build/fuzz
figures=${FUZZ_FIGURES:-build/figures/fuzz.txt}

if ! command -v clang++ > /dev/null; then
  echo "fuzz: clang++ is not installed (scripts/setup.sh installs it)" >&2
  exit 1
fi

# The logs sit beside the build folder, so its parent must exist first (on a fresh clone it does
# not).
mkdir -p "$(dirname "$build")"
echo "==> Building the fuzz targets in $build (log: $build-build.log)"
# Ninja and a unity build, as ./test's builds (a folder configured before keeps its generator).
generator=()
[ -f "$build/CMakeCache.txt" ] || generator=(-G Ninja)
cmake -S . -B "$build" "${generator[@]}" -DCMAKE_UNITY_BUILD=ON -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DUNBROKEN_FUZZ=ON -DUNBROKEN_BUILD_TESTS=OFF \
  -DUNBROKEN_BUILD_BENCH=OFF -DUNBROKEN_BUILD_SDL=OFF \
  > "$build-config.log" 2>&1 || { echo "fuzz: configure failed:"; tail -n 20 "$build-config.log"; exit 1; }
cmake --build "$build" -j "$jobs" --target fuzz_targets > "$build-build.log" 2>&1 ||
  { echo "fuzz: build failed:"; tail -n 40 "$build-build.log"; exit 1; }

# The shipped assets each target starts from, beside its own seeds in the tree.
declare -A assets=([level]=assets/Levels [settings]=assets/Settings [strings]=assets/Localization)
# Longest input per target: a little above its largest seed. The settings target's seeds include
# brackets nested far past the parser's depth limit.
declare -A maxlen=([level]=4096 [settings]=262144 [strings]=4096 [script]=1024 [profile]=16384
                   [storedtext]=64 [figurecode]=700 [notifications]=8192 [purchases]=1024)

targets=()
for binary in "$build"/tests/fuzz/fuzz_*; do targets+=("$(basename "$binary" | sed 's/^fuzz_//')"); done
# FUZZ_TARGETS="level script" runs only those.
[ -n "${FUZZ_TARGETS:-}" ] && read -r -a targets <<< "$FUZZ_TARGETS"
mkdir -p "$build/findings" "$build/logs" "$(dirname "$figures")"

run() {  # target
  local name=$1 seeds=()
  mkdir -p "$build/corpus/$name"
  [ -d "tests/fuzz/corpus/$name" ] && seeds+=("tests/fuzz/corpus/$name")
  [ -n "${assets[$name]:-}" ] && seeds+=("${assets[$name]}")
  ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "$build/tests/fuzz/fuzz_$name" "$build/corpus/$name" "${seeds[@]}" \
    -dict=tests/fuzz/json.dict -max_total_time="$seconds" -max_len="${maxlen[$name]:-4096}" \
    -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/findings/$name-" > "$build/logs/$name.log" 2>&1
}

echo "==> Fuzzing ${#targets[@]} targets for $seconds s each, $jobs at a time"
declare -A pids=()
for name in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run "$name" &
  pids[$name]=$!
done
status=0
: > "$figures"
for name in "${targets[@]}"; do
  result=0
  wait "${pids[$name]}" || result=$?
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/logs/$name.log" | tail -n 1)
  line="fuzz $name: ${executions:-0} executions in $seconds s"
  if [ "$result" -ne 0 ]; then
    line="$line, FINDING (exit $result; log $build/logs/$name.log)"
    status=1
  fi
  echo "$line" | tee -a "$figures"
done
if [ "$status" -ne 0 ]; then
  echo "fuzz: findings are in $build/findings; add each to tests/fuzz/corpus/<target> with its fix" >&2
  for name in "${targets[@]}"; do
    grep -q -E "^(==[0-9]+==ERROR|SUMMARY|.*runtime error)" "$build/logs/$name.log" &&
      { echo "--- $name"; grep -E -m 5 "ERROR|SUMMARY|runtime error|Test unit written" "$build/logs/$name.log"; }
  done >&2
fi
exit $status
