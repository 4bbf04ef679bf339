#include "ProtectedFolders.h"

#include "TextUtil.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include <sys/stat.h>

namespace {

// A path that needs the system to say where it leads: relative, or with "." or ".." parts.
bool needsResolving(const QByteArray& path)
{
    if (!path.startsWith('/'))
        return true;
    for (const QByteArray& part : path.split('/')) {
        if (part == "." || part == "..")
            return true;
    }
    return false;
}

// The path with links, "." and ".." resolved; empty when it cannot be.
QByteArray resolvedPath(const QByteArray& path)
{
    char* resolved = ::realpath(path.constData(), nullptr);
    if (!resolved)
        return {};
    QByteArray result(resolved);
    std::free(resolved);
    return result;
}

QByteArray withoutTrailingSlashes(QByteArray path)
{
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    return path;
}

} // namespace

ProtectedFolders::ProtectedFolders(const QStringList& folders)
{
    for (const QString& folder : folders) {
        const std::optional<FileIdentity> identity = fileIdentity(folder.toUtf8());
        if (identity && !isProtectedIdentity(*identity))
            m_identities.push_back(*identity);
    }
}

bool ProtectedFolders::isProtectedIdentity(const FileIdentity& identity) const
{
    return std::find(m_identities.begin(), m_identities.end(), identity) != m_identities.end();
}

bool ProtectedFolders::folderItselfProtected(const QByteArray& folder)
{
    struct stat status;
    if (::lstat(folder.constData(), &status) != 0)
        return false; // gone: only the folders above it can protect what it held
    if (!S_ISLNK(status.st_mode))
        return isProtectedIdentity(
            {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)});
    // A link to a folder: its files lie in the target, whose own parents count as well.
    if (const std::optional<FileIdentity> target = fileIdentity(folder);
        target && isProtectedIdentity(*target))
        return true;
    const QByteArray resolved = resolvedPath(folder);
    return !resolved.isEmpty() && resolved != folder && protectsFolder(resolved);
}

bool ProtectedFolders::protectsFolder(const QByteArray& folderPath)
{
    if (m_identities.empty() || folderPath.isEmpty())
        return false;
    QByteArray folder = withoutTrailingSlashes(folderPath);
    if (needsResolving(folder)) {
        folder = resolvedPath(folder);
        if (folder.isEmpty())
            return false;
    }
    // The folders from this one up to the first one answered before (or past the root), then
    // answered from the top down: a folder is protected when its parent is, or it is itself.
    std::vector<QByteArray> unanswered;
    bool above = false;
    for (QByteArray at = folder;;) {
        if (const auto known = m_answers.constFind(at); known != m_answers.cend()) {
            above = known.value();
            break;
        }
        unanswered.push_back(at);
        if (at == "/")
            break;
        at = text::folderOfPath(at);
        if (at.isEmpty())
            break;
    }
    for (auto it = unanswered.rbegin(); it != unanswered.rend(); ++it) {
        above = above || folderItselfProtected(*it);
        m_answers.insert(*it, above);
    }
    return above;
}

bool ProtectedFolders::protectsFile(const QByteArray& path)
{
    return protectsFolder(text::folderOfPath(path));
}

std::vector<char> ProtectedFolders::markEntries(const FileEntryList& entries)
{
    std::vector<char> marks(entries.size(), 0);
    if (m_identities.empty())
        return marks;
    // The files of a folder share its number: the folder is answered for its first file only.
    constexpr signed char Unknown = -1;
    std::vector<signed char> folderAnswers(entries.folderCount(), Unknown);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::int32_t folder = entries.folderNumber(i);
        if (folder < 0) {
            marks[i] = protectsFile(entries.nativePath(i)) ? 1 : 0;
            continue;
        }
        signed char& answer = folderAnswers[static_cast<std::size_t>(folder)];
        if (answer == Unknown)
            answer = protectsFile(entries.nativePath(i)) ? 1 : 0;
        marks[i] = answer;
    }
    return marks;
}
