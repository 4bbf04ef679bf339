#include "TsvEscape.h"

#include <QStringEncoder>

#include <cstring>

QByteArray escapeTsvField(const QString& field)
{
    const QByteArray utf8 = field.toUtf8();
    QByteArray out;
    out.reserve(utf8.size());
    for (char c : utf8) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
    return out;
}

void appendTsvField(QByteArray& out, QStringView field)
{
    static thread_local QStringEncoder encoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    const qsizetype start = out.size();
    out.resize(start + encoder.requiredSpace(field.size()));
    char* end = encoder.appendToBuffer(out.data() + start, field);
    out.resize(end - out.constData());
    const char* written = out.constData() + start;
    const qsizetype length = out.size() - start;
    for (qsizetype i = 0; i < length; ++i) {
        const char c = written[i];
        if (c == '\\' || c == '\t' || c == '\n' || c == '\r') {
            // Rare: redo this field the slow way.
            out.truncate(start);
            out += escapeTsvField(field.toString());
            return;
        }
    }
}

QString unescapeTsvField(const QByteArray& field)
{
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const char c = field.at(i);
        if (c != '\\' || i + 1 == field.size()) {
            out += c;
            continue;
        }
        const char next = field.at(i + 1);
        switch (next) {
        case '\\':
            out += '\\';
            break;
        case 't':
            out += '\t';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        default:
            out += c;
            out += next;
        }
        ++i;
    }
    return QString::fromUtf8(out);
}
