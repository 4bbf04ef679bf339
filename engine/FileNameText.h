#pragma once

#include <QByteArray>
#include <QString>

// How names on disk become texts: UTF-8 when the bytes are valid UTF-8, else GB18030 (names from
// archives made on Chinese Windows), with replacement characters where even that fails.
struct DecodedName
{
    QString text;
    bool exact = true; // false when the text does not encode back to the same bytes
};

DecodedName decodeFileName(const QByteArray& bytes);
// The same text appended to out; true when it is exact.
bool appendFileName(QString& out, QByteArrayView bytes);

bool isValidUtf8(const QByteArray& bytes);

// The order a folder lists in: letter case ignored, ties broken case-sensitively.
bool namesInFolderOrder(QStringView a, QStringView b);

// The text after the last "." of a name; empty when there is none.
QString extensionOfName(const QString& name);
