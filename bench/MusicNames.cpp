/*
 * Generates lists of file entries for timing: albums of songs drawn at random, and plain numbers
 * in shuffled order. The song list first fills pools of words, artists and titles, then draws one
 * album folder at a time and hands its entries to the caller's function as they are made. Every
 * draw for it comes from one seeded generator, so adding, dropping or reordering a draw changes
 * everything after it. The same seed repeats a list only with the same standard library, whose
 * distributions and shuffle are not fixed by the language.
 */
#include "MusicNames.h"

#include <QStringList>

#include <algorithm>
#include <random>

namespace bench {
namespace {

// Characters and words are drawn the way song titles use them: a small set of very common ones
// most of the time, a larger vocabulary otherwise.
const QString commonHanzi =
    QStringLiteral("爱情天空月亮星光夜晚雨季风花雪梦心海岸城市街道故事时间回忆青春少年女孩男人远方家乡"
                   "春夏秋冬晴阴云朵山河湖水火光影声音歌唱舞蹈自由飞翔孤单寂寞温柔眼泪微笑幸福快乐悲伤"
                   "明天昨日永远一生相遇离别等待思念告白约定承诺旅行路上世界未来彩虹蓝色红色白色黑色金色"
                   "小大新老长短深浅东南西北中国上海北京香港台湾江南草原沙漠森林大海玫瑰茉莉蝴蝶燕子");
// The range ends at 0x59B7, so each character is a single UTF-16 unit and the cast in hanzi loses
// nothing.
constexpr char16_t firstRareHanzi = 0x4E00;
constexpr int rareHanziCount = 3000;

const QStringList commonWords{"Love",  "Night",   "Blue",  "Heart",  "Dream",   "Fire",   "Rain",   "Summer",
                              "Moon",  "Star",    "Road",  "Home",   "Light",   "Shadow", "River",  "Ocean",
                              "Gold",  "Silver",  "Wild",  "Young",  "Lost",    "Free",   "Angel",  "Ghost",
                              "City",  "Dance",   "Story", "Time",   "Forever", "Girl",   "Boy",    "King",
                              "Queen", "Thunder", "Storm", "Winter", "Spring",  "Echo",   "Memory", "Sky"};

const QStringList syllables{"ka",  "lo",   "mi",  "ra",  "ven", "tor", "el",  "sa",  "din", "bel",
                            "mor", "quin", "ta",  "ri",  "on",  "us",  "ar",  "lan", "de",  "ny",
                            "ko",  "va",   "zu",  "fel", "po",  "gra", "shi", "nu",  "dor", "ex",
                            "li",  "wen",  "bro", "cy",  "hal", "jo",  "mas", "ple", "rin", "sto",
                            "tha", "ul",   "vi",  "wor", "yan", "zel", "cas", "fu"};

// Round, square and full-width brackets all occur, so that passes which drop bracketed parts meet
// each form.
const QStringList versions{"(Live)",   "[Remastered]", "（伴奏）", "(Acoustic)",
                           "[现场版]", "(Remix)",      "（Demo）"};

struct Format
{
    QString extension;
    QString type;
};

// The first entry is drawn apart from the others, by its index, so its place matters.
const Format formats[] = {{"mp3", "MP3 音频"},
                          {"flac", "FLAC 音频"},
                          {"ape", "Monkey's Audio 音频"},
                          {"wav", "WAV 音频"},
                          {"m4a", "MPEG-4 音频"}};
const Format lyrics{"lrc", "LRC 歌词"};
const Format cueSheet{"cue", "CUE 表单"};

class Library
{
public:
    Library(int count, unsigned seed, const std::function<void(FileEntry&&)>& take)
        : m_random(seed), m_take(take), m_count(count)
    {
        // The rarer words grow with the library, as a larger collection holds more of them.
        for (int k = std::max(500, count / 100); k > 0; --k) {
            // Three syllables make a word, as "ka", "lo" and "mi" give "Kalomi". Repeated words
            // are kept, and the minimum of 500 means latin never draws from an empty list.
            QString word;
            for (int n = 3; n > 0; --n)
                word += syllables[pick(0, static_cast<int>(syllables.size()) - 1)];
            word[0] = word[0].toUpper();
            m_words.append(word);
        }
    }

    // Both bounds are included, hence the "size - 1" in the callers; low must not exceed high.
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

    // Each character is drawn on its own: three in ten from commonHanzi, the others from the 3,000
    // code points. As commonHanzi is far smaller, each of its characters still turns up much more
    // often.
    QString hanzi(int length)
    {
        QString s;
        for (int k = 0; k < length; ++k)
            s += pick(0, 9) < 3 ? commonHanzi[pick(0, static_cast<int>(commonHanzi.size()) - 1)]
                                : QChar(static_cast<char16_t>(firstRareHanzi + pick(0, rareHanziCount - 1)));
        return s;
    }

    QString latin(int words)
    {
        QStringList parts;
        for (int k = 0; k < words; ++k)
            parts.append(pick(0, 9) < 2 ? commonWords[pick(0, static_cast<int>(commonWords.size()) - 1)]
                                        : m_words[pick(0, static_cast<int>(m_words.size()) - 1)]);
        return parts.join(u' ');
    }

    QString artist() { return pick(0, 9) < 6 ? hanzi(pick(2, 4)) : latin(pick(1, 3)); }
    QString title() { return pick(0, 9) < 6 ? hanzi(pick(2, 6)) : latin(pick(1, 4)); }

    static QString sizeText(qint64 bytes)
    {
        // Adding half the divisor rounds halves up: 2,000,000 bytes are 195,312.5 hundredths,
        // which become 195,313 and read "1,953.13".
        const qint64 hundredths = (bytes * 100 + 512) / 1024;
        QString whole = QString::number(hundredths / 100);
        // Going from the right keeps the positions still to come valid, and "at > 0" keeps a comma
        // from the front of "195".
        for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
            whole.insert(at, u',');
        return whole + u'.' + QStringLiteral("%1").arg(hundredths % 100, 2, 10, QChar(u'0'));
    }

    // Entries past the count are drawn all the same, so that the ones before it do not depend on it.
    void add(const QString& folder, const QString& baseName, const Format& format)
    {
        FileEntry e;
        e.baseName = baseName;
        e.extension = format.extension;
        e.fileType = format.type;
        e.folderPath = folder;
        // Shaped as a walk makes them: the full path is the folder and the name joined, the size
        // text is the size's.
        e.fullPath = folder + u'/' + baseName + u'.' + format.extension;
        e.sizeBytes = format.extension == u"lrc" ? pick(800, 6000) : pick(2'000'000, 60'000'000);
        e.sizeKB = sizeText(e.sizeBytes);
        if (m_made < m_count)
            m_take(std::move(e));
        // Counts the entries held back too, so the last album may carry it past m_count.
        ++m_made;
    }

    std::mt19937 m_random;
    QStringList m_words;
    // Held by reference: the function must outlive the Library, as the parameter of musicLibrary
    // does.
    const std::function<void(FileEntry&&)>& m_take;
    const int m_count;
    int m_made = 0;
};

// Styles 0 to 6 vary the number, the artist and the separator around the title. The default uses
// neither artist nor title, so "Track 01" recurs from album to album.
QString trackName(int style, int track, const QString& artist, const QString& title)
{
    const QString number = QStringLiteral("%1").arg(track, 2, 10, QChar(u'0'));
    switch (style) {
    case 0:
        return number + QStringLiteral(" - ") + artist + QStringLiteral(" - ") + title;
    case 1:
        return number + QStringLiteral(". ") + title;
    case 2:
        return artist + QStringLiteral(" - ") + title;
    case 3:
        return title;
    case 4:
        return number + u' ' + title;
    case 5:
        return artist + u'-' + title;
    case 6:
        return artist + QStringLiteral("－") + title;
    default:
        return QStringLiteral("Track ") + number;
    }
}

} // namespace

FileEntryList musicLibrary(int count, unsigned seed)
{
    FileEntryList out;
    // The count must not be negative: the cast would turn it into an enormous size.
    out.reserve(static_cast<std::size_t>(count));
    musicLibrary(count, seed, [&](FileEntry&& e) { out.push_back(std::move(e)); });
    return out;
}

void musicLibrary(int count, unsigned seed, const std::function<void(FileEntry&&)>& take)
{
    Library library(count, seed, take);
    // Pools grow with the library, so a title or an artist recurs about as often in a small
    // library as in a large one.
    QStringList artists;
    // For a count of 1,000,000 this makes 6,666 artists, and below it 166,666 titles; for 5,000 it
    // makes 50 and 833.
    for (int k = std::max(50, count / 150); k > 0; --k)
        artists.append(library.artist());
    QStringList titles;
    for (int k = std::max(300, count / 6); k > 0; --k)
        titles.append(library.title());

    // Albums are always added whole, and each has at least eight tracks, so the loop ends.
    while (library.m_made < count) {
        const QString artist = artists[library.pick(0, static_cast<int>(artists.size()) - 1)];
        const QString album = library.pick(0, 1) ? library.hanzi(library.pick(2, 4)) : library.latin(2);
        const QString folder = QStringLiteral("/home/user/音乐/") + artist + u'/' + album;
        const int styleRoll = library.pick(0, 99);
        // One style serves the whole album. Rolls 0 to 2 give style 7, three in a hundred; the
        // others spread almost evenly over 0 to 6, as roll 10 gives style 3.
        const int style = styleRoll < 3 ? 7 : styleRoll % 7;
        // Six albums in ten are mp3, and the other four formats share the rest evenly.
        const Format& format = formats[library.pick(0, 99) < 60 ? 0 : library.pick(1, 4)];
        const bool withLyrics = library.pick(0, 4) == 0;
        const bool copied = library.pick(0, 9) == 0;
        const int tracks = library.pick(8, 14);
        // The files are gathered first so that a copied album can repeat them. The pointers stay
        // valid because they point to constants of this file.
        std::vector<std::pair<QString, const Format*>> albumFiles;
        for (int track = 1; track <= tracks; ++track) {
            // A copy, so that the suffix one title in ten gets does not stay in the pool.
            QString title = titles[library.pick(0, static_cast<int>(titles.size()) - 1)];
            if (library.pick(0, 9) == 0)
                title += u' ' + versions[library.pick(0, static_cast<int>(versions.size()) - 1)];
            const QString name = trackName(style, track, artist, title);
            albumFiles.emplace_back(name, &format);
            if (withLyrics)
                albumFiles.emplace_back(name, &lyrics);
        }
        if (format.extension != u"mp3" && library.pick(0, 2) == 0)
            albumFiles.emplace_back(artist + QStringLiteral(" - ") + album, &cueSheet);
        for (const auto& [name, fileFormat] : albumFiles)
            library.add(folder, name, *fileFormat);
        // The copy repeats names and formats under a second root, but add draws each size anew, so
        // the pairs match by name and only by chance in size.
        if (copied) {
            for (const auto& [name, fileFormat] : albumFiles)
                library.add(QStringLiteral("/media/备份") + folder, name, *fileFormat);
        }
    }
}

// The names "1" to the count are all different, yet many lie within others, as "1" does in "10"
// and "21". Folder, extension and size text are the same throughout, which leaves the name as the
// only difference.
FileEntryList nestedNumbers(int count)
{
    std::vector<int> numbers(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k)
        numbers[static_cast<std::size_t>(k)] = k + 1;
    // The fixed seed gives the same order on each run, and shuffling keeps short names from all
    // coming before the longer ones that hold them.
    std::shuffle(numbers.begin(), numbers.end(), std::mt19937(5));
    FileEntryList out;
    out.reserve(numbers.size());
    for (const int n : numbers) {
        FileEntry e;
        e.baseName = QString::number(n);
        e.extension = QStringLiteral("mp3");
        e.fileType = QStringLiteral("MP3 音频");
        e.folderPath = QStringLiteral("/n");
        e.sizeKB = QStringLiteral("1.00");
        out.push_back(std::move(e));
    }
    return out;
}

} // namespace bench
