/*
 * Turns the bytes of names on disk into text, and orders such names and takes their extensions.
 */
#include "FileNameText.h"

#include <QStringDecoder>

bool isValidUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Decoding into a throwaway string is the simplest full validation Qt offers.
    QString ignored = decoder.decode(bytes);
    return !decoder.hasError();
}

DecodedName decodeFileName(const QByteArray& bytes)
{
    DecodedName name;
    name.exact = appendFileName(name.text, bytes);
    return name;
}

bool appendFileName(QString& out, QByteArrayView bytes)
{
    bool ascii = true;
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii) {
        out.append(QLatin1StringView(bytes.data(), bytes.size()));
        return true;
    }
    const qsizetype start = out.size();
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Room for the decoder's worst case, so that it can write straight behind the text already in
    // out; the surplus is cut off below.
    out.resize(start + utf8.requiredSpace(bytes.size()));
    QChar* end = utf8.appendToBuffer(out.data() + start, bytes);
    if (!utf8.hasError()) {
        out.truncate(end - out.constData());
        return true;
    }
    // Drops the failed UTF-8 attempt but keeps what out held before the call.
    out.truncate(start);
    QStringDecoder gb18030("GB18030", QStringDecoder::Flag::Stateless);
    out.append(gb18030.decode(bytes));
    return false;
}

bool namesInFolderOrder(QStringView a, QStringView b)
{
    int order = a.compare(b, Qt::CaseInsensitive);
    // Without this, "a.cue" and "A.cue" would count as equal and their order after a sort would be
    // left open.
    if (order == 0)
        order = a.compare(b, Qt::CaseSensitive);
    return order < 0;
}

QString extensionOfName(const QString& name)
{
    qsizetype dot = name.lastIndexOf(u'.');
    // "a.tar.gz" gives "gz"; "name." gives an empty text, just like a name without a dot.
    return dot < 0 ? QString() : name.mid(dot + 1);
}
