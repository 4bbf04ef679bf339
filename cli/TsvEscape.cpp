/*
 * Converts text fields to and from the escaped UTF-8 of a TSV record, where a backslash, tab, LF
 * and CR are written as two characters so that they can't end a field or a line. writeTsvField()
 * encodes and escapes in one pass into room its caller provides, and appendTsvField() provides
 * that room at the end of a byte array.
 */
#include "TsvEscape.h"

#include <cstring>

QByteArray escapeTsvField(const QString& field)
{
    const QByteArray utf8 = field.toUtf8();
    QByteArray out;
    out.reserve(utf8.size());
    // Working on bytes is sound because in UTF-8 each byte of a character beyond ASCII is 0x80 or
    // higher and can't match a case here.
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

// Returns the position after the last byte written and adds no terminating zero. It doesn't check
// the space: the caller must have made room for the longest result.
char* writeTsvField(char* at, QStringView field)
{
    const char16_t* unit = field.utf16();
    const char16_t* const end = unit + field.size();
    while (unit != end) {
        const char16_t c = *unit++;
        if (c < 0x80) {
            switch (c) {
            case u'\\':
                *at++ = '\\';
                *at++ = '\\';
                break;
            case u'\t':
                *at++ = '\\';
                *at++ = 't';
                break;
            case u'\n':
                *at++ = '\\';
                *at++ = 'n';
                break;
            case u'\r':
                *at++ = '\\';
                *at++ = 'r';
                break;
            default:
                *at++ = static_cast<char>(c);
            }
        } else if (c < 0x800) {
            *at++ = static_cast<char>(0xC0 | (c >> 6));
            *at++ = static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0xD800 || c > 0xDFFF) {
            *at++ = static_cast<char>(0xE0 | (c >> 12));
            *at++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *at++ = static_cast<char>(0x80 | (c & 0x3F));
        } else if (c <= 0xDBFF && unit != end && *unit >= 0xDC00 && *unit <= 0xDFFF) {
            // Joins a surrogate pair and consumes its second unit. D83D DE00 gives 0x10000 +
            // 0xF400 + 0x200 = 0x1F600, written as F0 9F 98 80.
            const char32_t point = 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(*unit++) - 0xDC00);
            *at++ = static_cast<char>(0xF0 | (point >> 18));
            *at++ = static_cast<char>(0x80 | ((point >> 12) & 0x3F));
            *at++ = static_cast<char>(0x80 | ((point >> 6) & 0x3F));
            *at++ = static_cast<char>(0x80 | (point & 0x3F));
        } else {
            *at++ = '?'; // a lone surrogate, as Qt's encoder writes it
        }
    }
    return at;
}

void appendTsvField(QByteArray& out, QStringView field)
{
    const qsizetype start = out.size();
    // Grows to the upper bound first, then cuts back to the bytes really written.
    out.resize(start + tsvFieldBound(field.size()));
    out.truncate(writeTsvField(out.data() + start, field) - out.constData());
}

QString unescapeTsvField(const QByteArray& field)
{
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const char c = field.at(i);
        // A backslash at the very end has nothing to escape and is kept.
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
            // An unknown pair such as \x stays as both characters.
            out += c;
            out += next;
        }
        // Steps over the second character, so an escaped backslash followed by n gives a backslash
        // and an n, not a line feed.
        ++i;
    }
    return QString::fromUtf8(out);
}
