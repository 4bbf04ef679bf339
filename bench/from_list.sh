#!/bin/sh
# Peak memory and time of a whole-name run over a list read with --from-list, at 1,000,000 and
# 10,000,000 music-shaped records, and their ratio.
#   bench/from_list.sh BUILD_DIR [WORK_DIR] [RUNS]
# The two sizes are run alternately RUNS times (default 3); each figure is the run of median time.
# The lists are made by BUILD_DIR/bin/make_music_list in WORK_DIR (default: a new folder under
# ${TMPDIR:-/tmp}; the larger takes about 1.4 GB) and removed afterwards. Each run is timed by
# /usr/bin/time -v; --stats tells how much of it was reading the list.
set -eu
build=${1:?usage: bench/from_list.sh BUILD_DIR [WORK_DIR] [RUNS]}
runs=${3:-3}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/median.sh"
cli="$build/bin/mingjing-cli"
maker="$build/bin/make_music_list"
for program in "$cli" "$maker" /usr/bin/time; do
    [ -x "$program" ] || { echo "missing $program (build the targets mingjing-cli and make_music_list)" >&2; exit 2; }
done
if [ $# -ge 2 ] && [ -n "$2" ]; then
    work=$2
    mkdir -p "$work"
    made_work=
else
    work=$(mktemp -d "${TMPDIR:-/tmp}/from-list.XXXXXX")
    made_work=$work
fi
cleanup() {
    rm -f "$work/list-1000000.tsv" "$work/list-10000000.tsv" "$work/time.txt" "$work/stats.txt" \
        "$work/runs.txt"
    [ -z "$made_work" ] || rmdir "$made_work"
}
trap cleanup EXIT INT TERM

# Prints "RSS_MIB SECONDS READ_MS ANALYSIS_MS" for one run over the list of COUNT records.
measure() {
    list="$work/list-$1.tsv"
    /usr/bin/time -v -o "$work/time.txt" "$cli" --from-list "$list" --ext-rule 相同 --name-mode 0 \
        --list similar --format tsv --stats >/dev/null 2>"$work/stats.txt"
    rss=$(awk -F: '/Maximum resident set size/ {printf "%.0f", $2 / 1024}' "$work/time.txt")
    # The wall clock comes as [h:]m:ss.ss.
    seconds=$(awk '/Elapsed \(wall clock\)/ {
        n = split($NF, p, ":"); s = 0; for (i = 1; i <= n; ++i) s = s * 60 + p[i]; printf "%.2f", s }' \
        "$work/time.txt")
    read_ms=$(awk '/^list read:/ {print $3}' "$work/stats.txt")
    analysis_ms=$(awk '/^analysis:/ {print $2}' "$work/stats.txt")
    echo "$rss $seconds $read_ms $analysis_ms"
}

# report LABEL "RSS_MIB SECONDS READ_MS ANALYSIS_MS"
report() {
    label=$1
    set -- $2
    printf '%s records: peak RSS %s MiB, elapsed %s s (list read %s ms, analysis %s ms)\n' "$label" "$1" "$2" "$3" "$4"
}

for count in 1000000 10000000; do
    "$maker" "$count" >"$work/list-$count.tsv"
done
for run in $(seq "$runs"); do
    for count in 1000000 10000000; do
        echo "$count $(measure "$count")" >>"$work/runs.txt"
    done
done
# The run of median time of each size: "RSS_MIB SECONDS READ_MS ANALYSIS_MS".
small=$(median_record "$work/runs.txt" 1000000 3)
report 1,000,000 "$small"
large=$(median_record "$work/runs.txt" 10000000 3)
report 10,000,000 "$large"
echo "$small $large" | awk '{printf "ratio 10M/1M: memory %.1fx, elapsed %.1fx\n", $5 / $1, $6 / $2}'
