#!/usr/bin/env bash
# Builds the benchmarks (Release, in build-release/, beside what run.sh builds
# there) with their reference libraries, runs them, and prints one table row
# for each toolkit run and the reference run it is timed against, as listed in
# bench/pairs.txt: program, row (the toolkit run), reference, both times per
# iteration (wall clock) and their ratio, reference / toolkit (above 1: the
# toolkit is faster).
#
#   bench.sh [--min-time SECONDS] [PROGRAM...]
#
# Without names every benchmark program runs. --min-time: each run's minimum
# time (default 0.05 s: a quick look; 0.5 or more for numbers to quote). A
# program that fails is reported and the rest go on; the script then exits 1.
# Each program's output stays in build-release/bench/results/. OX_JOBS:
# parallel compile jobs (default: all cores).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-release"
min_time=0.05
usage() {
  echo "usage: $0 [--min-time SECONDS] [PROGRAM...]" >&2
  exit 2
}
names=()
while [ $# -gt 0 ]; do
  case "$1" in
    --min-time) [ $# -ge 2 ] && [[ "$2" =~ ^[0-9]*\.?[0-9]+$ ]] || usage; min_time="$2"; shift ;;
    -*) usage ;;
    *) names+=("$1") ;;
  esac
  shift
done

bash "$root/scripts/install-deps.sh" benchmarks
OX_BUILD_TARGETS="${names[*]:-oxBenchmarks}" bash "$root/scripts/build.sh" build-release \
  -DCMAKE_BUILD_TYPE=Release -DOX_BUILD_TESTS=OFF -DOX_BUILD_BENCHMARKS=ON

declare -A program
order=()
while IFS='|' read -r name exe; do
  program[$name]="$exe"
  order+=("$name")
done <"$build/bench/programs.txt"
[ ${#names[@]} -gt 0 ] || names=("${order[@]}")
for name in "${names[@]}"; do
  [ -n "${program[$name]:-}" ] || { echo "bench.sh: no benchmark program $name" >&2; exit 2; }
done

results="$build/bench/results"
mkdir -p "$results"
failed=()
for name in "${names[@]}"; do
  echo "== $name"
  rm -f "$results/$name.json"
  if ! (cd "$results" && "${program[$name]}" --benchmark_min_time="$min_time" \
          --benchmark_out="$results/$name.json" --benchmark_out_format=json) >"$results/$name.log" 2>&1; then
    failed+=("$name")
    echo "bench.sh: $name failed; its output: $results/$name.log" >&2
    tail -n 5 "$results/$name.log" | sed 's/^/  /' >&2
  fi
done

# The runs of every program, one "program|run|nanoseconds" a line (runs that
# skipped with an error have no time), from Google Benchmark's JSON: one key
# a line.
times="$results/times.txt"
for name in "${names[@]}"; do
  [ -f "$results/$name.json" ] || continue
  awk -v program="$name" '
    function value(line) { sub(/^[^:]*: */, "", line); sub(/,$/, "", line); gsub(/"/, "", line); return line }
    /"benchmarks": \[/ { inside = 1 }
    !inside { next }
    /^ *"name":/ { run = value($0); error = 0 }
    /^ *"error_occurred": true/ { error = 1 }
    /^ *"real_time":/ { time = value($0) }
    /^ *"time_unit":/ {
      scale = value($0) == "s" ? 1e9 : value($0) == "ms" ? 1e6 : value($0) == "us" ? 1e3 : 1
      if (!error) printf "%s|%s|%.6g\n", program, run, time * scale
    }' "$results/$name.json"
done >"$times"

# One row per toolkit run of each pair of a program that ran, beside the
# reference run of the same arguments, or else the reference's one run
# without arguments; "-" where either has no time.
awk -F'|' '
  function shown(ns) {
    if (ns == "") return "-"
    if (ns >= 1e9) return sprintf("%.3g s", ns / 1e9)
    if (ns >= 1e6) return sprintf("%.3g ms", ns / 1e6)
    if (ns >= 1e3) return sprintf("%.3g us", ns / 1e3)
    return sprintf("%.3g ns", ns)
  }
  function row(program, run, reference,    ox, ref, ratio) {
    ox = ns[program "|" run]; ref = ns[program "|" reference]
    ratio = (ox != "" && ref != "" && ox > 0) ? sprintf("%.2f", ref / ox) : "-"
    printf "%-34s %-50s %-50s %10s %10s %7s\n", program, run, reference, shown(ox), shown(ref), ratio
  }
  BEGIN { printf "%-34s %-50s %-50s %10s %10s %7s\n", "program", "row", "reference", "toolkit", "reference", "ratio" }
  FNR == NR { ns[$1 "|" $2] = $3; runs[$1] = runs[$1] "|" $2; next }
  /^#/ || NF < 3 || !($1 in runs) { next }
  {
    n = split(substr(runs[$1], 2), run, "|"); found = 0
    for (i = 1; i <= n; ++i) {
      if (run[i] == $2 || index(run[i], $2 "/") == 1) {
        reference = $3 substr(run[i], length($2) + 1)
        if (!(($1 "|" reference) in ns) && (($1 "|" $3) in ns)) reference = $3
        row($1, run[i], reference); found = 1
      }
    }
    if (!found) row($1, $2, $3)
  }
' "$times" "$root/bench/pairs.txt"

if [ ${#failed[@]} -gt 0 ]; then
  echo "bench.sh: failed: ${failed[*]}" >&2
  exit 1
fi
