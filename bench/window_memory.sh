#!/bin/sh
# Peak resident memory and wall time of whole search runs over one tree, the window and the
# command line side by side.
#   bench/window_memory.sh BUILD_DIR [TREE] [NAME_MODE]
# TREE defaults to the million-file tree of time_walk.sh. NAME_MODE (0 to 3) picks one name mode;
# without it the whole-name run (0) and the token run (3) are both measured.
# The window runs offscreen as bin/mingjing_window_demo, the window program driven from its command
# line: it searches TREE, fills both lists, saves two pictures and quits; it holds both lists of
# the run when it quits. Its settings go to a throwaway home, so no user settings are read or
# written. The command line prints the similar-files list of the same run as TSV to /dev/null.
set -eu
build=${1:?usage: bench/window_memory.sh BUILD_DIR [TREE] [NAME_MODE]}
tree=${2:-/tmp/mingjing-walk-1000000/music}
modes=${3:-0 3}
window="$build/bin/mingjing_window_demo"
cli="$build/bin/mingjing-cli"
for program in "$window" "$cli"; do
    [ -x "$program" ] || { echo "missing $program" >&2; exit 2; }
done
[ -d "$tree" ] || { echo "no tree at $tree" >&2; exit 2; }

scratch=$(mktemp -d /tmp/mingjing-memory.XXXXXX)
trap 'rm -rf "$scratch"' EXIT INT TERM
mkdir -p "$scratch/home/.config" "$scratch/home/.cache" "$scratch/home/.local/share" "$scratch/runtime"
chmod 700 "$scratch/runtime"

# Runs a command under /usr/bin/time; prints "PEAK_MIB SECONDS".
measure() {
    label=$1
    shift
    if ! /usr/bin/time -f '%M %e' -o "$scratch/time" "$@" >/dev/null 2>"$scratch/$label.err"; then
        echo "$label failed:" >&2
        cat "$scratch/$label.err" >&2
        exit 1
    fi
    awk '{printf "%.0f %s\n", $1 / 1024, $2}' "$scratch/time"
}

echo "tree: $tree ($(find "$tree" -type f | wc -l) files)"
printf '%-10s %-16s %10s %10s %14s\n' "name mode" program "peak MiB" "wall s" "similar rows"
for mode in $modes; do
    result=$(measure window env HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config" \
        XDG_CACHE_HOME="$scratch/home/.cache" XDG_DATA_HOME="$scratch/home/.local/share" \
        XDG_RUNTIME_DIR="$scratch/runtime" QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 LANGUAGE=zh_CN \
        "$window" --screenshot "$scratch/window.png" --root "$tree" --pattern '*.*' --name-mode "$mode")
    set -- $result
    # The run ends with its completion message (in Chinese: LANGUAGE above); anything else means the
    # window did not finish.
    grep -q '搜索完成' "$scratch/window.err" || { cat "$scratch/window.err" >&2; exit 1; }
    printf '%-10s %-16s %10s %10s %14s\n' "$mode" mingjing "$1" "$2" "-"
    result=$(measure cli env HOME="$scratch/home" LC_ALL=C.UTF-8 \
        "$cli" --stats --name-mode "$mode" --format tsv "$tree")
    set -- $result
    rows=$(sed -n 's/^similar rows: //p' "$scratch/cli.err")
    printf '%-10s %-16s %10s %10s %14s\n' "$mode" mingjing-cli "$1" "$2" "$rows"
done
