#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz/, then runs each for SECONDS on its
# corpus (seeds written by the toolkit's own writers, committed seeds, and
# whatever earlier runs found). A crash, a leak, a sanitizer report, a time-out
# or a broken round trip fails the script and names the saved input.
#
#   bash scripts/fuzz.sh SECONDS [TARGET...]
#
# OX_FUZZ_BUILD: the build folder (default build-fuzz/; an existing fuzzing
# build such as build-asan/ is reused). OX_FUZZ_PARALLEL: how many targets run
# at once (default: half the cores). OX_JOBS: compile jobs (default: all).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [ $# -lt 1 ] || ! [[ "$1" =~ ^[0-9]+$ ]]; then
  echo "usage: $0 SECONDS [TARGET...]" >&2
  exit 2
fi
seconds="$1"
shift
build="${OX_FUZZ_BUILD:-$root/build-fuzz}"
jobs="${OX_JOBS:-$(nproc)}"
parallel="${OX_FUZZ_PARALLEL:-$(( jobs / 2 > 0 ? jobs / 2 : 1 ))}"

bash "$root/scripts/install-deps.sh" sanitizers
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}" CCACHE_NOHASHDIR=1
if [ -f "$build/CMakeCache.txt" ]; then
  # An existing fuzzing build (such as build-asan/ of scripts/sanitize.sh)
  # keeps its settings.
  cmake -S "$root" -B "$build" -DOX_BUILD_FUZZERS=ON >/dev/null
else
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DOX_BUILD_FUZZERS=ON -DOX_BUILD_TESTS=OFF -DOX_BUILD_BENCHMARKS=OFF \
    -DOX_DEBUG_INFO="${OX_DEBUG_INFO:-lines}" >/dev/null
fi
cmake --build "$build" --parallel "$jobs" --target oxFuzzTargets >/dev/null

# Every report is fatal and leaks count; the fuzzer's own options bound each
# input's time and memory.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:allocator_may_return_null=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"

names=()
declare -A program corpus committed dictionary options
while IFS='|' read -r name exe generated seeds dict opts; do
  [ -n "$name" ] || continue
  if [ $# -gt 0 ] && ! printf '%s\n' "$@" | grep -qx "$name"; then continue; fi
  names+=("$name")
  program[$name]="$exe"; corpus[$name]="$generated"; committed[$name]="$seeds"; dictionary[$name]="$dict"
  options[$name]="$opts"
done < "$build/fuzz/targets.txt"
if [ ${#names[@]} -eq 0 ]; then
  echo "no fuzz target to run" >&2
  exit 2
fi

run_one() {
  local name="$1" work="$build/fuzz/run/$1"
  rm -rf "$work/status" "$work/scratch"
  mkdir -p "$work/corpus" "$work/findings" "$work/scratch"
  local args=(-max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 -print_final_stats=1
              -artifact_prefix="$work/findings/")
  [ -n "${dictionary[$name]}" ] && args+=(-dict="${dictionary[$name]}")
  # The options are words without spaces: split on purpose.
  [ -n "${options[$name]}" ] && args+=(${options[$name]})
  local dirs=("$work/corpus")
  [ -d "${corpus[$name]}" ] && dirs+=("${corpus[$name]}")
  [ -n "${committed[$name]}" ] && dirs+=("${committed[$name]}")
  # The target's working folder is its scratch folder: whatever it writes
  # stays there.
  local status=0
  (cd "$work/scratch" && OX_FUZZ_SCRATCH="$work/scratch" \
     timeout --kill-after=30 $(( seconds + 300 )) "${program[$name]}" "${args[@]}" "${dirs[@]}") \
     >"$work/log" 2>&1 || status=$?
  echo "$status" >"$work/status"
}

running=0
for name in "${names[@]}"; do
  run_one "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then wait -n || true; running=$((running - 1)); fi
done
wait

failed=0
for name in "${names[@]}"; do
  work="$build/fuzz/run/$name"
  status="$(cat "$work/status" 2>/dev/null || echo lost)"
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log" | tail -1)"
  cov="$(grep -aoE 'cov: [0-9]+ ft: [0-9]+' "$work/log" | tail -1 || true)"
  if [ "$status" = 0 ]; then
    echo "fuzz $name: ${runs:-?} runs, ${cov:-no coverage line}"
  else
    failed=1
    echo "fuzz $name: FAILED (status $status) after ${runs:-?} runs; log $work/log"
    grep -aE 'ERROR: |runtime error|SUMMARY|oxFuzz: ' "$work/log" | head -5 | sed 's/^/  /'
    sed -n 's/.*Test unit written to \(.*\)$/  saved input: \1/p' "$work/log"
  fi
done
exit "$failed"
