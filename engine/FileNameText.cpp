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
    bool ascii = true;
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii) {
        name.text = QString::fromLatin1(bytes);
        return name;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    name.text = utf8.decode(bytes);
    if (!utf8.hasError())
        return name;
    QStringDecoder gb18030("GB18030", QStringDecoder::Flag::Stateless);
    name.text = gb18030.decode(bytes);
    name.exact = false;
    return name;
}

bool namesInFolderOrder(const QString& a, const QString& b)
{
    int order = QString::compare(a, b, Qt::CaseInsensitive);
    if (order == 0)
        order = QString::compare(a, b, Qt::CaseSensitive);
    return order < 0;
}

QString extensionOfName(const QString& name)
{
    qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot + 1);
}
