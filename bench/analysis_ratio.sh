#!/bin/sh
# How the whole-name pass grows from 100,000 to 1,000,000 music-shaped names.
#   bench/analysis_ratio.sh BUILD_DIR [RUNS] [PASS]
# Alternates the two sizes RUNS times, each in a process of its own (three passes, their median)
# so that both meet the machine in the same state, and prints the medians over the runs and their
# ratio. PASS is a benchmark
# name of analysis_bench (default BM_WholeName_Music).
set -eu
build=${1:?usage: bench/analysis_ratio.sh BUILD_DIR [RUNS] [PASS]}
runs=${2:-5}
pass=${3:-BM_WholeName_Music}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/median.sh"
times=$(mktemp)
for run in $(seq "$runs"); do
    for size in 100000 1000000; do
        "$build/bin/analysis_bench" --benchmark_filter="^$pass/$size/" --benchmark_repetitions=3 \
            --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
            awk -F, -v size="$size" '/_median"/ {print size, $3}' >>"$times"
    done
done
small=$(median "$times" 100000)
large=$(median "$times" 1000000)
rm -f "$times"
echo "$pass, $runs runs each, real time"
echo "100,000 names: median $small ms"
echo "1,000,000 names: median $large ms"
echo "ratio: $(echo "$large $small" | awk '{printf "%.1f", $1 / $2}')"
