# The generated music-shaped tree the timing scripts of bench/ share, sourced by them.

# music_tree FILES: makes (once) a tree of FILES sparse files under /tmp and sets `tree` to the
# folder that holds it; the tree itself is "$tree/music".
music_tree() {
    tree=/tmp/mingjing-walk-$1
    if [ ! -f "$tree/.complete" ]; then
        rm -rf "$tree"
        python3 "$(dirname "$0")/make_music_tree.py" "$tree/music" "$1"
        touch "$tree/.complete"
    fi
}
