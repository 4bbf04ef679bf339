#!/usr/bin/env bash
# Screenshots of the main window after a search over a small made-up tree, under a virtual display.
# The window is the real program driven by bin/mingjing_window_demo, which searches the tree, saves
# the pictures and ends. Builds nothing: give it a build directory that holds that program.
#   tools/screenshot.sh [--language zh_CN|en] BUILD_DIR [OUTPUT.png]
# Writes OUTPUT.png (similar-files tab), OUTPUT-all.png (all-files tab) and OUTPUT-selected.png
# (the similar-files list with all but the first file of each group selected), with the window in
# the language given (Chinese by default) as the system's; the default output is
# BUILD_DIR/screenshots/mingjing.png in Chinese, BUILD_DIR/screenshots/mingjing-en.png in English.
set -euo pipefail

usage="usage: tools/screenshot.sh [--language zh_CN|en] BUILD_DIR [OUTPUT.png]"
language=zh_CN
if [[ ${1:-} == --language ]]; then
    language=${2:?$usage}
    shift 2
fi
case $language in
zh_CN) suffix= ;;
en) suffix=-en ;;
*) echo "the language is zh_CN or en: $usage" >&2; exit 2 ;;
esac
build_dir=${1:?$usage}
output=${2:-$build_dir/screenshots/mingjing$suffix.png}
program=$build_dir/bin/mingjing_window_demo
[[ -x $program ]] || { echo "no $program: build the project first" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "xvfb-run is not installed" >&2; exit 1; }
mkdir -p "$(dirname "$output")"
output=$(cd "$(dirname "$output")" && pwd)/$(basename "$output")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tree=$work/音乐收藏
config=$work/config

make_file() { # path size-in-bytes
    mkdir -p "$(dirname "$1")"
    head -c "$2" /dev/zero >"$1"
}
make_file "$tree/流行/歌手甲-情歌[现场].mp3" 4187392
make_file "$tree/流行/歌手甲-老歌.mp3" 3670016
make_file "$tree/流行/歌手乙-情歌.mp3" 5242880
make_file "$tree/流行/月亮代表我的心.mp3" 3145728
make_file "$tree/经典/月亮代表我的心.mp3" 3145728
make_file "$tree/经典/月亮代表我的心 (live).ape" 31457280
make_file "$tree/Rock/Hotel California.mp3" 6291456
make_file "$tree/Rock/Hotel California (Live).flac" 41943040
make_file "$tree/Rock/hotel california.MP3" 6291456
make_file "$tree/Rock/Stairway.mp3" 8388608
make_file "$tree/备份/旧/Stairway.mp3" 8388608
make_file "$tree/备份/旧/封面.jpg" 120000
make_file "$tree/备份/说明.txt" 2048
make_file "$tree/备份/专辑.cue" 0
printf 'FILE "月亮代表我的心.ape" WAVE\n' >"$tree/备份/专辑.cue"

# The window follows the system's language: LANGUAGE names it, the settings being new.
XDG_CONFIG_HOME=$config LANGUAGE=$language LC_ALL=C.UTF-8 timeout 120 xvfb-run -a -s '-screen 0 1366x768x24' \
    "$program" --screenshot "$output" --root "$tree" --pattern '*.*'
selected=${output%.png}-selected.png
XDG_CONFIG_HOME=$config LANGUAGE=$language LC_ALL=C.UTF-8 timeout 120 xvfb-run -a -s '-screen 0 1366x768x24' \
    "$program" --screenshot "$selected" --root "$tree" --pattern '*.*' --select-rule first
rm -f "${selected%.png}-all.png"
ls -l "$output" "${output%.png}-all.png" "$selected"
