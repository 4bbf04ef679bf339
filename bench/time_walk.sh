#!/bin/sh
# Times a whole all-files run of mingjing-cli against find over the same tree, side by side.
#   bench/time_walk.sh BUILD_DIR [FILES] [RUNS] [BASELINE_BUILD_DIR]
# Makes (once) a music-shaped tree of FILES sparse files under /tmp, then alternates the commands
# RUNS times each and prints their medians, the ratios and the CLI's peak memory. A baseline
# build (another version's) is run in the same rounds, for a comparison on the same machine state.
set -eu
build=${1:?usage: bench/time_walk.sh BUILD_DIR [FILES] [RUNS] [BASELINE_BUILD_DIR]}
files=${2:-1000000}
runs=${3:-5}
baseline=${4:-}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/median.sh"
. "$here/music_tree.sh"
music_tree "$files"
cli="$build/bin/mingjing-cli"
times=$(mktemp)
for run in $(seq "$runs"); do
    /usr/bin/time -f "find %e %M" find "$tree/music" -type f -printf '%s %p\n' >/dev/null 2>>"$times"
    /usr/bin/time -f "cli %e %M" "$cli" --list all --format tsv "$tree/music" >/dev/null 2>>"$times"
    if [ -n "$baseline" ]; then
        /usr/bin/time -f "baseline %e %M" "$baseline/bin/mingjing-cli" --list all --format tsv "$tree/music" \
            >/dev/null 2>>"$times"
    fi
done
peak() { grep "^$1 " "$times" | awk '{print $3}' | sort -n | tail -1; }
find_median=$(median "$times" find)
cli_median=$(median "$times" cli)
echo "files: $files, runs: $runs"
echo "find -printf: median ${find_median} s"
echo "mingjing-cli --list all --format tsv: median ${cli_median} s, peak $(peak cli) KiB"
echo "ratio cli/find: $(echo "$cli_median $find_median" | awk '{printf "%.2f", $1 / $2}')"
if [ -n "$baseline" ]; then
    baseline_median=$(median "$times" baseline)
    echo "baseline $baseline: median ${baseline_median} s, peak $(peak baseline) KiB"
    echo "ratio baseline/find: $(echo "$baseline_median $find_median" | awk '{printf "%.2f", $1 / $2}')"
fi
rm -f "$times"
