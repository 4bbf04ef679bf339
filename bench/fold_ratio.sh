#!/bin/sh
# What the folds of Traditional characters and full-width forms cost the whole-name pass.
#   bench/fold_ratio.sh BUILD_DIR [RUNS] [NAMES]
# Over one music-shaped list of NAMES names (default 1,000,000) holding both forms, alternates the
# pass without the folds and with both RUNS times, each in a process of its own (three passes,
# their median), and prints the medians over the runs and their ratio.
set -eu
build=${1:?usage: bench/fold_ratio.sh BUILD_DIR [RUNS] [NAMES]}
runs=${2:-5}
names=${3:-1000000}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/median.sh"
times=$(mktemp)
for run in $(seq "$runs"); do
    for folds in 0 1; do
        "$build/bin/analysis_bench" --benchmark_filter="^BM_WholeName_Folds/$names/$folds/" \
            --benchmark_repetitions=3 --benchmark_report_aggregates_only=true --benchmark_format=csv \
            2>/dev/null | awk -F, -v folds="$folds" '/_median"/ {print folds, $3}' >>"$times"
    done
done
plain=$(median "$times" 0)
folded=$(median "$times" 1)
rm -f "$times"
echo "BM_WholeName_Folds over $names names, $runs runs each, real time"
echo "without folds: median $plain ms"
echo "both folds: median $folded ms"
echo "ratio: $(echo "$folded $plain" | awk '{printf "%.3f", $1 / $2}')"
