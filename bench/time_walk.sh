#!/bin/sh
# Times a whole all-files run of mingjing-cli against find over the same tree, side by side.
#   bench/time_walk.sh BUILD_DIR [FILES] [RUNS]
# Makes (once) a music-shaped tree of FILES sparse files under /tmp, then alternates the two
# commands RUNS times each and prints their medians, the ratio and the CLI's peak memory.
set -eu
build=${1:?usage: bench/time_walk.sh BUILD_DIR [FILES] [RUNS]}
files=${2:-1000000}
runs=${3:-5}
here=$(cd "$(dirname "$0")" && pwd)
tree=/tmp/mingjing-walk-$files
if [ ! -f "$tree/.complete" ]; then
    rm -rf "$tree"
    python3 "$here/make_music_tree.py" "$tree/music" "$files"
    touch "$tree/.complete"
fi
cli="$build/bin/mingjing-cli"
times=$(mktemp)
for run in $(seq "$runs"); do
    /usr/bin/time -f "find %e %M" find "$tree/music" -type f -printf '%s %p\n' >/dev/null 2>>"$times"
    /usr/bin/time -f "cli %e %M" "$cli" --list all --format tsv "$tree/music" >/dev/null 2>>"$times"
done
median() { grep "^$1 " "$times" | awk '{print $2}' | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
peak() { grep "^$1 " "$times" | awk '{print $3}' | sort -n | tail -1; }
find_median=$(median find)
cli_median=$(median cli)
echo "files: $files, runs: $runs"
echo "find -printf: median ${find_median} s"
echo "mingjing-cli --list all --format tsv: median ${cli_median} s, peak $(peak cli) KiB"
echo "ratio cli/find: $(echo "$cli_median $find_median" | awk '{printf "%.2f", $1 / $2}')"
rm -f "$times"
