#!/bin/sh
# The content comparison's three speed goals, measured.
#   bench/content.sh BUILD_DIR [RUNS] [WORK_DIR]
# 1. Hashing: eight 300 MiB files of one size and name, alike in their first and last 4 KiB so
#    that each is read whole, in the page cache: the content step of mingjing-cli --content
#    (--stats "content: N ms", with an empty hash cache each time) against xxhsum -H2 over the
#    same files, alternated RUNS times; medians and their ratio.
# 2. The cache: 20,000 small files in 10,000 pairs of one name and size; after a first run has
#    filled the cache, runs with and without --content alternated: their medians, the ratio, and
#    the bytes the second run read.
# 3. Reading no more than needed: two pairs of 512 MiB files, one differing in the first 4 KiB,
#    one in the last: the bytes read.
set -eu
build=${1:?usage: bench/content.sh BUILD_DIR [RUNS] [WORK_DIR]}
runs=${2:-5}
work=${3:-/tmp/mingjing-content-bench}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/median.sh"
cli="$build/bin/mingjing-cli"
command -v xxhsum >/dev/null || { echo "xxhsum is needed (Debian package xxhash)" >&2; exit 1; }
mkdir -p "$work"
times=$(mktemp)
cache=$(mktemp -d)
trap 'rm -rf "$times" "$cache"' EXIT

# 1. Hashing speed.
big="$work/big"
if [ ! -f "$big/.complete" ]; then
    rm -rf "$big"
    python3 - "$big" <<'PY'
import os, sys
root = sys.argv[1]
base = os.urandom(300 * 1024 * 1024)
for i in range(8):
    folder = os.path.join(root, str(i))
    os.makedirs(folder)
    data = bytearray(base)
    data[len(data) // 2 + i] ^= 0xff  # alike ends, other middles: every file is read whole
    with open(os.path.join(folder, "track.flac"), "wb") as f:
        f.write(data)
PY
    touch "$big/.complete"
fi
cat "$big"/*/track.flac >/dev/null
for run in $(seq "$runs"); do
    rm -rf "$cache"/*
    XDG_CACHE_HOME="$cache" "$cli" --content --stats --format tsv "$big" 2>&1 >/dev/null |
        awk '/^content: / {print "cli", $2 / 1000}' >>"$times"
    /usr/bin/time -f "xxhsum %e" xxhsum -q -H2 "$big"/*/track.flac >/dev/null 2>>"$times"
done
cli_median=$(median "$times" cli)
xxh_median=$(median "$times" xxhsum)
echo "1. hashing 8 x 300 MiB in the page cache, $runs runs"
echo "   content step: median $cli_median s"
echo "   xxhsum -H2: median $xxh_median s"
echo "   ratio: $(echo "$cli_median $xxh_median" | awk '{printf "%.2f", $1 / $2}')"

# 2. A second run over an unchanged tree.
small="$work/small"
if [ ! -f "$small/.complete" ]; then
    rm -rf "$small"
    python3 - "$small" <<'PY'
import os, random, sys
root = sys.argv[1]
rng = random.Random(7)
for i in range(10000):
    size = rng.randint(4096, 65536)
    data = os.urandom(size)
    for copy in ("a", "b"):
        folder = os.path.join(root, copy, str(i // 100))
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "song %05d.mp3" % i), "wb") as f:
            f.write(data)
PY
    touch "$small/.complete"
fi
rm -rf "$cache"/*
XDG_CACHE_HOME="$cache" "$cli" --content --format tsv "$small" >/dev/null
: >"$times"
# Runs of a tenth of a second want finer times than /usr/bin/time's hundredths.
timed() {
    label=$1
    shift
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    echo "$label $(((end - start) / 1000000))" | awk '{printf "%s %.3f\n", $1, $2 / 1000}' >>"$times"
}
for run in $(seq "$runs"); do
    timed plain env XDG_CACHE_HOME="$cache" "$cli" --format tsv "$small"
    timed content env XDG_CACHE_HOME="$cache" "$cli" --content --format tsv "$small"
done
read_again=$(XDG_CACHE_HOME="$cache" "$cli" --content --stats --format tsv "$small" 2>&1 >/dev/null |
    awk '/^content read: / {print $3}')
plain_median=$(median "$times" plain)
content_median=$(median "$times" content)
echo "2. second run over 20,000 unchanged files, $runs runs"
echo "   without --content: median $plain_median s"
echo "   with --content: median $content_median s"
echo "   ratio: $(echo "$content_median $plain_median" | awk '{printf "%.2f", $1 / $2}')"
echo "   content read: $read_again bytes"

# 3. Pairs that differ in their first or last 4 KiB.
ends="$work/ends"
if [ ! -f "$ends/.complete" ]; then
    rm -rf "$ends"
    python3 - "$ends" <<'PY'
import os, sys
root = sys.argv[1]
size = 512 * 1024 * 1024
for name, at in (("first", 10), ("last", size - 10)):
    for copy in ("a", "b"):
        folder = os.path.join(root, copy)
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, name + ".wav"), "wb") as f:
            f.truncate(size)
            if copy == "b":
                f.seek(at)
                f.write(b"!")
PY
    touch "$ends/.complete"
fi
rm -rf "$cache"/*
ends_read=$(XDG_CACHE_HOME="$cache" "$cli" --content --stats --format tsv "$ends" 2>&1 >/dev/null |
    awk '/^content read: / {print $3}')
echo "3. two pairs of 512 MiB files differing in the first or the last 4 KiB"
echo "   content read: $ends_read bytes (4 files x 8 KiB = 32768)"
