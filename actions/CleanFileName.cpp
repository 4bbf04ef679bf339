#include "CleanFileName.h"

#include "base/TextUtil.h"

#include <QByteArray>

namespace {

bool isUtf8ContinuationByte(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Through the file system's encoding and back, keeping at most maxBytes. The cut moves back to
// the start of a character, so a character that does not fit is dropped whole rather than left
// as a broken byte sequence. A character UTF-8 cannot hold (a lone surrogate) does not come back
// as it was.
QString keepLeadingBytes(const QString& text, qsizetype maxBytes)
{
    const QByteArray bytes = text.toUtf8();
    if (bytes.size() <= maxBytes)
        return QString::fromUtf8(bytes);
    qsizetype cut = maxBytes;
    while (cut > 0 && isUtf8ContinuationByte(bytes.at(cut)))
        --cut;
    return QString::fromUtf8(bytes.left(cut));
}

} // namespace

QString cleanFileName(const QString& name)
{
    QString cleaned = name;
    for (const QChar forbidden : QStringView(u"\\/:*?\"<>|"))
        cleaned.remove(forbidden);
    cleaned.remove(QStringLiteral("\r\n"));
    cleaned.remove(u'\r');
    cleaned.remove(u'\n');
    cleaned.remove(QChar(u'\0'));
    qsizetype leadingDots = 0;
    while (leadingDots < cleaned.size() && cleaned.at(leadingDots) == u'.')
        ++leadingDots;
    cleaned.remove(0, leadingDots);
    while (cleaned.endsWith(u'.'))
        cleaned.chop(1);
    cleaned = keepLeadingBytes(cleaned, FileNameMaxBytes);
    return text::trimBlanks(cleaned);
}
