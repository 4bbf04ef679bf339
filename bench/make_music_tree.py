#!/usr/bin/env python3
"""Makes a music-library-shaped tree of empty-looking sparse files for timing whole runs.

    make_music_tree.py ROOT FILES [--seed N]

Artists / albums / tracks, Chinese and Latin names, track numbers, brackets and hyphens, some
names repeated across folders, and cue sheets beside some albums. The files are sparse: they cost
inodes, not disk.
"""
import os
import random
import sys

LATIN_ARTISTS = ["Adele", "Beyond", "Coldplay", "Daft Punk", "Eagles", "Fleetwood Mac", "Gorillaz",
                 "Hozier", "Imagine Dragons", "Jay Chou", "Keane", "Linkin Park", "Muse", "Nirvana",
                 "Oasis", "Pink Floyd", "Queen", "Radiohead", "Sting", "Toto", "U2", "Vangelis"]
CHINESE_ARTISTS = ["周杰伦", "王菲", "邓丽君", "张学友", "陈奕迅", "林俊杰", "孙燕姿", "刘德华",
                   "李宗盛", "齐秦", "黄家驹", "蔡琴", "梅艳芳", "罗大佑", "许巍", "朴树"]
WORDS_LATIN = ["Love", "Night", "Rain", "Dream", "Fire", "Heart", "Road", "Sky", "Time", "Light",
               "Home", "Blue", "Gold", "River", "Song", "Dance", "Moon", "Star", "Wind", "Day"]
WORDS_CHINESE = ["月亮", "爱情", "时光", "夜曲", "晴天", "海阔天空", "光辉岁月", "红豆", "稻香",
                 "后来", "十年", "童话", "天空", "故乡", "朋友", "青春", "远方", "梦想", "雨天"]
TAGS = ["(Live)", "[Remastered]", "（现场版）", "[320K]", "(Demo)", "【无损】", "(Remix)"]
EXTENSIONS = ["mp3"] * 6 + ["flac"] * 3 + ["ape", "wav", "m4a", "ogg"]


def title(rng):
    if rng.random() < 0.5:
        words = rng.sample(WORDS_LATIN, rng.randint(1, 3))
        return " ".join(words)
    return "".join(rng.sample(WORDS_CHINESE, rng.randint(1, 2)))


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    root = sys.argv[1]
    total = int(sys.argv[2])
    rng = random.Random(int(sys.argv[4]) if len(sys.argv) > 4 else 7)
    artists = [f"{a} {i}" if i else a for i in range(400) for a in LATIN_ARTISTS + CHINESE_ARTISTS]
    made = 0
    folder_index = 0
    while made < total:
        artist = artists[folder_index % len(artists)]
        album = f"{artist} - {title(rng)} ({1970 + folder_index % 50})"
        if rng.random() < 0.1:
            album += " [CD1]"
        folder = os.path.join(root, artist, album)
        os.makedirs(folder, exist_ok=True)
        tracks = min(total - made, rng.randint(8, 40))
        for track in range(1, tracks + 1):
            name = f"{track:02d} - {artist}-{title(rng)}"
            if rng.random() < 0.15:
                name += " " + rng.choice(TAGS)
            extension = rng.choice(EXTENSIONS)
            path = os.path.join(folder, f"{name}.{extension}")
            fd = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
            os.ftruncate(fd, rng.randint(1, 12_000_000))
            os.close(fd)
            made += 1
        folder_index += 1
    print(f"{made} files in {folder_index} album folders under {root}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
