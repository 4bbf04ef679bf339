#!/bin/sh
# Compares the lists two builds print over one generated tree, byte for byte: the all-files list
# and the similar-files list of every name mode, with and without --same-size, in TSV, CSV and
# text. The text tables' last line holds the elapsed time and is left out.
#   bench/compare_outputs.sh OLD_BUILD_DIR NEW_BUILD_DIR [FILES]
# The tree is the music-shaped tree of time_walk.sh (made once under /tmp). Exits 1 when any
# list differs.
set -eu
old=${1:?usage: bench/compare_outputs.sh OLD_BUILD_DIR NEW_BUILD_DIR [FILES]}/bin/mingjing-cli
new=${2:?usage: bench/compare_outputs.sh OLD_BUILD_DIR NEW_BUILD_DIR [FILES]}/bin/mingjing-cli
files=${3:-1000000}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/music_tree.sh"
music_tree "$files"
scratch=$(mktemp -d /tmp/mingjing-compare.XXXXXX)
trap 'rm -rf "$scratch"' EXIT INT TERM
differ=0
# Prints one list with both builds and compares them; the arguments are the options.
compare() {
    "$old" "$@" "$tree/music" 2>/dev/null | sed '/^搜索目录：/d' >"$scratch/old"
    "$new" "$@" "$tree/music" 2>/dev/null | sed '/^搜索目录：/d' >"$scratch/new"
    if cmp -s "$scratch/old" "$scratch/new"; then
        echo "same: $* ($(wc -l <"$scratch/new") lines)"
    else
        echo "DIFFERENT: $*"
        differ=1
    fi
}
for format in tsv csv text; do
    compare --list all --format "$format"
    for mode in 0 1 2 3; do
        compare --format "$format" --name-mode "$mode"
        compare --format "$format" --name-mode "$mode" --same-size
    done
done
exit "$differ"
