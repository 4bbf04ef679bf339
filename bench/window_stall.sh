#!/bin/sh
# The longest time the window's event loop stalls during a search of a generated tree: a timer on
# the window's thread ticks every 2 ms and the longest gap between two ticks is kept, once for the
# walk and the analysis, once for the filling of both lists.
#   bench/window_stall.sh BUILD_DIR [FILES] [NAME_MODE]
# The tree is the music-shaped tree of time_walk.sh (made once under /tmp). The window runs
# offscreen with a throwaway home, so no user settings are read or written.
set -eu
build=${1:?usage: bench/window_stall.sh BUILD_DIR [FILES] [NAME_MODE]}
files=${2:-1000000}
mode=${3:-0}
here=$(cd "$(dirname "$0")" && pwd)
program="$build/bin/window_stall"
[ -x "$program" ] || { echo "missing $program" >&2; exit 2; }
. "$here/music_tree.sh"
music_tree "$files"
scratch=$(mktemp -d /tmp/mingjing-stall.XXXXXX)
trap 'rm -rf "$scratch"' EXIT INT TERM
mkdir -p "$scratch/home/.config" "$scratch/runtime"
chmod 700 "$scratch/runtime"
echo "tree: $tree/music, name mode $mode"
env HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config" XDG_RUNTIME_DIR="$scratch/runtime" \
    QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 "$program" --root "$tree/music" --name-mode "$mode"
