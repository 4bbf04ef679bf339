#!/bin/sh
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each for a bounded time.
#   tools/run-fuzzers.sh [SECONDS_PER_TARGET]   (default 60)
# Seeds come from fuzz/corpus/<target>; what a run learns stays in build-fuzz/corpus/<target>.
# Any property failure or sanitizer report stops with a non-zero status and leaves the input in
# build-fuzz/findings/.
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-60}
CXX=${CXX:-clang++} cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DMINGJING_FUZZ=ON -DMINGJING_BUILD_TESTS=OFF -DMINGJING_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz -j2 --target fuzzers
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
rm -rf build-fuzz/findings
mkdir -p build-fuzz/findings
for seeds in fuzz/corpus/*/; do
    target=$(basename "$seeds")
    work="build-fuzz/corpus/$target"
    mkdir -p "$work"
    echo "== $target: ${seconds}s"
    "build-fuzz/bin/$target" -max_total_time="$seconds" -rss_limit_mb=2048 -max_len=65536 \
        -print_final_stats=1 -artifact_prefix="build-fuzz/findings/$target-" "$work" "$seeds" 2>&1 |
        grep -E '^(#[0-9]+ +DONE|stat::number_of_executed_units|==|property failed|SUMMARY)' || true
    if ls build-fuzz/findings/"$target"-* >/dev/null 2>&1; then
        echo "$target found a fault; inputs in build-fuzz/findings/" >&2
        exit 1
    fi
done
