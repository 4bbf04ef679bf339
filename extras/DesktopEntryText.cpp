/*
 * Builds a launcher's text from plain strings, one key to a line. The name, description, folder
 * and icon pass through escapeValue, so a line feed in one of them cannot start a new key. The
 * program is quoted as an argument before it is escaped as a value.
 */
#include "DesktopEntryText.h"

namespace desktopentry {

// One pass over the input, so the backslashes it adds are not escaped again.
QString escapeValue(const QString& value)
{
    QString escaped;
    escaped.reserve(value.size());
    for (const QChar c : value) {
        switch (c.unicode()) {
        case u'\\':
            escaped += QStringLiteral("\\\\");
            break;
        case u'\n':
            escaped += QStringLiteral("\\n");
            break;
        case u'\t':
            escaped += QStringLiteral("\\t");
            break;
        case u'\r':
            escaped += QStringLiteral("\\r");
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

QString quoteExecArgument(const QString& argument)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
        switch (c.unicode()) {
        case u'"':
        case u'`':
        case u'$':
        case u'\\':
            quoted += u'\\';
            quoted += c;
            break;
        // "100%" becomes "100%%"; a backslash would not do here, as field codes are read apart
        // from the quoting.
        case u'%':
            quoted += QStringLiteral("%%");
            break;
        default:
            quoted += c;
        }
    }
    quoted += u'"';
    return quoted;
}

QString launcherText(const QString& name, const QString& description, const QString& program,
                     const QString& workingFolder, const QString& icon)
{
    // A reader undoes the value escapes first and the quoting after, so the quoting comes first.
    const QString exec = escapeValue(quoteExecArgument(program));
    QString text = QStringLiteral("[Desktop Entry]\n");
    text += QStringLiteral("Type=Application\n");
    text += QStringLiteral("Version=1.0\n");
    text += QStringLiteral("Name=") + escapeValue(name) + u'\n';
    text += QStringLiteral("Comment=") + escapeValue(description) + u'\n';
    // For /opt/a$b the quoting gives "/opt/a\$b" and the value escapes then give "/opt/a\\$b",
    // double quotes included.
    text += QStringLiteral("Exec=") + exec + u'\n';
    text += QStringLiteral("Path=") + escapeValue(workingFolder) + u'\n';
    text += QStringLiteral("Icon=") + escapeValue(icon) + u'\n';
    text += QStringLiteral("Terminal=false\n");
    return text;
}

} // namespace desktopentry
