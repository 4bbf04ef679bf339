/*
 * Finds the audio file a cue sheet names, from raw bytes to a single string. The head of the file
 * is read up to a limit, decoded to text and searched line by line; a looser search of the whole
 * text follows when no line gives a name. Only a failed read sets the error, so a sheet without a
 * usable name comes back as an empty string with error 0.
 */
#include "CueSheet.h"

#include "FileNameText.h"
#include "base/FileSystem.h"
#include "base/TextUtil.h"

#include <QStringDecoder>
#include <QStringList>

namespace {

// A sheet cut at the read limit may end inside a character; that must not make the whole sheet
// look like another encoding.
QByteArray withoutCutCharacter(const QByteArray& bytes)
{
    // Looks back at most three bytes, as a UTF-8 character has at most four. Bytes ending in E4 B8
    // reach the lead E4 at back = 2; it announces 3 bytes, so both are dropped. A complete last
    // character stays.
    qsizetype end = bytes.size();
    for (qsizetype back = 1; back <= 3 && back <= end; ++back) {
        const unsigned char c = static_cast<unsigned char>(bytes.at(end - back));
        if ((c & 0xC0) == 0x80)
            continue; // a continuation byte: keep looking for the lead byte
        const int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        if (length > back)
            return bytes.left(end - back);
        break;
    }
    return bytes;
}

QStringList splitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        // CR LF counts as one line end, so it yields no empty line in between.
        if (c == u'\r' && i + 1 < size && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    lines.append(text.mid(start));
    return lines;
}

bool startsWithWord(const QString& s, QLatin1StringView word)
{
    return s.size() >= word.size() && s.left(word.size()).toUpper() == word;
}

bool endsWithWord(const QString& s, QLatin1StringView word)
{
    return s.size() >= word.size() && s.right(word.size()).toUpper() == word;
}

// `found` tells a FILE line with an empty name from a line of another kind, since both return an
// empty string. The quotes are optional and stripped one at each end: FILE "a b.wav" WAVE gives a
// b.wav.
QString nameOnFileLine(const QString& rawLine, bool* found)
{
    *found = false;
    const QString line = text::trimBlanks(rawLine);
    if (!startsWithWord(line, QLatin1StringView("FILE")))
        return {};
    QString rest = text::trimBlanks(line.mid(4));
    if (!endsWithWord(rest, QLatin1StringView("WAVE")))
        return {};
    rest = text::trimBlanks(rest.left(rest.size() - 4));
    if (rest.startsWith(u'"'))
        rest.remove(0, 1);
    if (rest.endsWith(u'"'))
        rest.chop(1);
    *found = true;
    return rest;
}

QString quotedNameAfterFirstFile(const QString& sheet)
{
    // Only the first FILE in the text is tried; if no quoted name follows it, the result is empty.
    const qsizetype at = sheet.indexOf(QLatin1StringView("FILE"), 0, Qt::CaseInsensitive);
    if (at < 0)
        return {};
    const QString rest = text::trimBlanks(sheet.mid(at + 4));
    if (!rest.startsWith(u'"'))
        return {};
    const qsizetype close = rest.indexOf(u'"', 1);
    if (close < 0)
        return {};
    return rest.mid(1, close - 1);
}

} // namespace

QString decodeCueSheet(const QByteArray& bytes, bool truncated)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QStringDecoder(QStringDecoder::Utf8).decode(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE"))
        return QStringDecoder(QStringDecoder::Utf16LE).decode(bytes.mid(2));
    if (bytes.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringDecoder::Utf16BE).decode(bytes.mid(2));
    const QByteArray whole = truncated ? withoutCutCharacter(bytes) : bytes;
    if (isValidUtf8(whole))
        return QString::fromUtf8(whole);
    // Takes the uncut bytes, as the trimming serves the UTF-8 check.
    return QStringDecoder("GB18030").decode(bytes);
}

QString audioFileOfCueText(const QString& sheet)
{
    for (const QString& line : splitLines(sheet)) {
        bool found = false;
        const QString name = nameOnFileLine(line, &found);
        if (!found)
            continue;
        if (!name.isEmpty())
            return name;
        break; // an empty name ends the scan; the fallback below decides
    }
    return quotedNameAfterFirstFile(sheet);
}

CueSheetResult readCueSheetAudioFile(FileSystem& fs, const QByteArray& path)
{
    CueSheetResult result;
    const FileSystem::Contents contents = fs.readHead(path, kCueSheetReadLimit);
    if (contents.error != 0) {
        result.error = contents.error;
        return result;
    }
    // A sheet of exactly the limit counts as cut too, which costs nothing when its last character
    // is complete.
    const bool truncated = contents.bytes.size() >= kCueSheetReadLimit;
    result.audioFile = audioFileOfCueText(decodeCueSheet(contents.bytes, truncated));
    return result;
}
