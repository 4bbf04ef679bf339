/*
 * Turns the text of a path box into a start folder for the dialog, and the dialog's outcome back
 * into text for a box. The start folder is tested by opening it, so the fallback depends on why
 * that fails.
 */
#include "FolderPicker.h"

#include "FolderDialog.h"

#include <cerrno>
#include <dirent.h>

namespace folderpicker {

namespace {

bool isBlank(const QString& text)
{
    for (const QChar ch : text)
        if (ch != u' ')
            return false;
    return true;
}

enum class Listing
{
    Entries,
    Nothing,
    Error,
};

// A folder that can be opened lists at least "." and ".."; a missing one lists nothing.
Listing listFolder(const QString& folder)
{
    DIR* dir = ::opendir(folder.toUtf8().constData());
    if (dir) {
        ::closedir(dir);
        return Listing::Entries;
    }
    // A path that runs through a plain file (ENOTDIR) counts as missing too; other failures, such
    // as denied access, are errors.
    return (errno == ENOENT || errno == ENOTDIR) ? Listing::Nothing : Listing::Error;
}

} // namespace

QString startFolder(const QString& initialText)
{
    QString start = initialText;
    if (isBlank(start))
        start = QStringLiteral("/");
    // The last "/" before the final character: the parent folder, keeping its trailing "/".
    if (start.size() >= 2) {
        // Searching from size - 2 skips a trailing "/": "/a/b" and "/a/b/" both give "/a/".
        const qsizetype slash = start.lastIndexOf(u'/', start.size() - 2);
        if (slash >= 0)
            start.truncate(slash + 1);
    }
    switch (listFolder(start)) {
    case Listing::Entries:
        break;
    case Listing::Nothing:
        start = QStringLiteral("/");
        break;
    case Listing::Error:
        // The untrimmed text, not its parent.
        start = initialText;
        break;
    }
    return start;
}

QString browseForFolder(QWidget* owner, const QString& initialText, const QString& title)
{
    const QString chosen = FolderDialog::chooseFolder(owner, title, startFolder(initialText));
    QString result = chosen.isEmpty() ? initialText : chosen;
    if (!result.isEmpty() && !result.endsWith(u'/'))
        result += u'/';
    return result;
}

} // namespace folderpicker
