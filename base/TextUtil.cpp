/*
 * Compares, trims and joins names and paths through small functions that keep no state. Both
 * trimming functions take their bounds from unblankedRange, so the length one reports is the size
 * of the string the other returns.
 */
#include "TextUtil.h"

#include <utility>

namespace text {

bool equalsIgnoringCase(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool containsIgnoringCase(const QString& haystack, const QString& needle)
{
    return haystack.contains(needle, Qt::CaseInsensitive);
}

QString foldCase(const QString& s)
{
    return s.toCaseFolded();
}

namespace {

// Where s starts and ends without its leading and trailing blanks.
std::pair<qsizetype, qsizetype> unblankedRange(QStringView s)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && s.at(begin) == u' ')
        ++begin;
    // Stopping at begin makes a text of blanks alone an empty range: for three blanks both ends
    // are 3 and the length is 0.
    while (end > begin && s.at(end - 1) == u' ')
        --end;
    return {begin, end};
}

} // namespace

qsizetype trimmedLength(QStringView s)
{
    const auto [begin, end] = unblankedRange(s);
    return end - begin;
}

QString trimBlanks(const QString& s)
{
    const auto [begin, end] = unblankedRange(s);
    // Returning s itself shares its data instead of copying the characters.
    if (begin == 0 && end == s.size())
        return s;
    return s.mid(begin, end - begin);
}

QString joinFolderAndName(const QString& folder, const QString& name)
{
    if (folder.endsWith(u'/'))
        return folder + name;
    return folder + u'/' + name;
}

QByteArray joinFolderAndName(const QByteArray& folder, const QByteArray& name)
{
    QByteArray joined;
    joined.reserve(folder.size() + 1 + name.size());
    joined += folder;
    if (!folder.endsWith('/'))
        joined += '/';
    joined += name;
    return joined;
}

QByteArray folderOfPath(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return {};
    // left(0) would be empty, which already stands for "no slash"; so "/a" gives "/", while "/a/b"
    // gives "/a".
    return slash == 0 ? QByteArray("/") : path.left(slash);
}

} // namespace text
