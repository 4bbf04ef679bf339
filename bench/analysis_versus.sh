#!/bin/sh
# One analysis pass of two builds over the same generated names, alternated.
#   bench/analysis_versus.sh BASELINE_BUILD BUILD [RUNS] [SIZE] [PASS]
# Runs the pass RUNS times in each build (default 7), in turn, each in a process of its own (three
# passes, their median), so that both meet the machine in the same state; prints the medians over
# the runs, real and CPU time, and their ratios (BUILD over BASELINE_BUILD). SIZE is the number of
# names (default 1000000), PASS a benchmark name of analysis_bench (default BM_WholeName_Music).
set -eu
usage="usage: bench/analysis_versus.sh BASELINE_BUILD BUILD [RUNS] [SIZE] [PASS]"
baseline=${1:?$usage}
build=${2:?$usage}
runs=${3:-7}
size=${4:-1000000}
pass=${5:-BM_WholeName_Music}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/median.sh"
times=$(mktemp)
trap 'rm -f "$times"' EXIT INT TERM
for run in $(seq "$runs"); do
    for label in baseline build; do
        if [ "$label" = baseline ]; then dir=$baseline; else dir=$build; fi
        "$dir/bin/analysis_bench" --benchmark_filter="^$pass/$size/" --benchmark_repetitions=3 \
            --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
            awk -F, -v label="$label" '/_median"/ {print label "-real", $3; print label "-cpu", $4}' >>"$times"
    done
done
echo "$pass at $size names, $runs runs each, alternated; medians in ms"
for kind in real cpu; do
    old=$(median "$times" "baseline-$kind")
    new=$(median "$times" "build-$kind")
    echo "$kind: $baseline $old, $build $new, ratio $(echo "$new $old" | awk '{printf "%.3f", $1 / $2}')"
done
