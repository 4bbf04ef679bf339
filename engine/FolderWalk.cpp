/*
 * Collects the files under a root that pass the extension filter into the entries, and tells the
 * observer of folders, progress and unreadable paths. The first search of a root walks the tree
 * and records the folders visited; a repeated search of the same root text replays that record, so
 * it does not find new subfolders. Both ways take folders already read from a FolderSequence and
 * send them through visitFolder to collectFiles and collectFile. A stop request is looked for
 * after each file, after each replayed folder and, in a tree walk, at Return steps.
 */
#include "FolderWalk.h"

#include "CueSheet.h"
#include "ExtensionFilter.h"
#include "ReadAhead.h"
#include "base/FileChecks.h"
#include "base/TextUtil.h"

#include <QDir>

#include <algorithm>
#include <cerrno>

namespace {

bool pathIsExact(const QString& path, const QByteArray& native)
{
    // False for a folder whose bytes are not valid UTF-8, because its decoded text encodes to
    // other bytes.
    return path.toUtf8() == native;
}

} // namespace

QString cleanedFolderPath(const QString& rootText)
{
    // Works on the text alone and resolves no symbolic links: "a/../b" typed in /home becomes
    // "/home/b".
    return QDir::cleanPath(QDir::current().absoluteFilePath(rootText));
}

FolderWalk::FolderWalk(RunState& state, RunObserver& observer, FileSystem& fs, FileEntryList& entries)
    : m_state(state), m_observer(observer), m_fs(fs), m_entries(entries), m_types(state.genericFileType),
      m_cueAudio(fs)
{}

void FolderWalk::searchFolderTree(const QString& rootText)
{
    m_observer.folderReached(WalkStatus::Root, rootText);
    const QString rootPath = cleanedFolderPath(rootText);

    // The record belongs to the root as typed, so another spelling of the same folder is walked
    // anew.
    if (m_state.cachedRoot != rootText || !m_state.folderCacheValid) {
        m_state.folderCacheValid = true;
        m_state.cachedRoot = rootText;
        m_state.folderCache.clear();
        m_state.folderCacheNative.clear();
        const WalkFolder root{rootText, rootPath, rootPath.toUtf8()};
        walkTree(*ReadAhead::orInline(
            m_fs, [&](FileSystem& fs) { return std::make_unique<TreeTraversal>(fs, root); }));
        // A stop that came before the walk began (while the window repainted its button) was
        // seen by the walk, which then recorded only part of the tree; that list must not be
        // replayed as if it were whole.
        if (m_state.stopRequested)
            m_state.folderCacheValid = false;
        return;
    }

    // Replay: only the files of the recorded folders are read again, in the recorded order.
    replayFolders(*ReadAhead::orInline(m_fs, [&](FileSystem& fs) {
        return std::make_unique<RecordedFolders>(fs, m_state.folderCache, m_state.folderCacheNative,
                                                 rootPath);
    }));
}

void FolderWalk::replayFolders(FolderSequence& folders)
{
    while (std::optional<WalkStep> step = folders.next()) {
        m_observer.folderReached(WalkStatus::Replaying, step->folder.text);
        visitFolder(step->folder, *step->listed);
        m_observer.yieldPoint();
        // A replay has no Return steps, so a single yield decides here whether it ends.
        if (m_state.stopRequested)
            break;
    }
}

bool FolderWalk::visitFolder(const WalkFolder& folder, ListedFolder& listed)
{
    if (!listed.exists)
        return false;
    if (!canEnumerate(listed.listing)) {
        reportUnreadable(folder.path, listed.listing.error);
        // True although nothing was collected: the folder exists, so enterFolder records it and a
        // replay tries it again.
        return true;
    }
    nameAndSortFiles(listed);
    // Also true when a stop cut the folder short; only a file that could not be read skips this
    // yield.
    if (collectFiles(folder, listed))
        m_observer.yieldPoint();
    return true;
}

void FolderWalk::walkTree(FolderSequence& steps)
{
    while (std::optional<WalkStep> step = steps.next()) {
        if (step->kind == WalkStep::Kind::Enter) {
            // The root was already reported by searchFolderTree.
            if (step->depth > 0)
                m_observer.folderReached(WalkStatus::Searching, step->folder.text);
            enterFolder(step->folder, *step->listed);
        } else if (!goesOnAfterReturn(step->depth)) {
            return; // ending here stops the traversal too
        }
    }
}

bool FolderWalk::goesOnAfterReturn(int depth)
{
    // Yields up to once for each level still open and goes on as soon as no stop is requested. At
    // depth 3 a standing request is seen three times before the walk ends; at depth 0 the root is
    // done and the walk ends without a yield.
    for (int open = depth; open > 0; --open) {
        m_observer.yieldPoint();
        if (!m_state.stopRequested)
            return true;
    }
    return false;
}

void FolderWalk::enterFolder(const WalkFolder& folder, ListedFolder& listed)
{
    if (!visitFolder(folder, listed))
        return;
    // Both lists must grow together, since a replay pairs them by index. A folder is recorded
    // before its subfolders, which puts the root first, where RecordedFolders expects it.
    m_state.folderCache.append(folder.text);
    m_state.folderCacheNative.push_back(folder.native);
}

const FolderWalk::ExtensionInfo& FolderWalk::extensionInfo(QStringView extension)
{
    // The files of a folder share a handful of extensions: a recent one answers without a copy
    // of the text or a lookup.
    for (const KnownExtension* recent : m_recentExtensions) {
        if (recent && recent->text == extension)
            return recent->info;
    }
    const QString text = extension.toString();
    const KnownExtension* known = m_extensionsByText.value(text);
    if (!known) {
        ExtensionInfo info;
        info.matches = matchesExtensionFilter(m_state.extensionFilter, text);
        info.lowerCase = text.toLower();
        // The type and number are needed only for files that are kept, so extensions the filter
        // refuses cost no type lookup.
        if (info.matches) {
            info.fileType = m_types.typeOfExtension(info.lowerCase);
            info.number = m_entries.extensionNumber(info.lowerCase, info.fileType);
        }
        // The lookup table and the recent slots keep pointers to this element, so m_extensions
        // must never move its elements as it grows.
        known = &m_extensions.emplace_back(KnownExtension{text, info});
        m_extensionsByText.insert(text, known);
    }
    // Fills the slots in turn, so the one written longest ago is replaced.
    m_recentExtensions[m_nextRecent++ % m_recentExtensions.size()] = known;
    return known->info;
}

bool FolderWalk::collectFiles(const WalkFolder& folder, const ListedFolder& listed)
{
    // The cap leaves room for the + 1 below without overflowing an int. Three files give a range
    // of 4 and the values 1, 2 and 3.
    const int total = static_cast<int>(std::min<std::size_t>(listed.files.size(), INT_MAX - 1));
    m_observer.progressRange(total + 1);
    const bool folderExact = pathIsExact(folder.path, folder.native);

    const std::size_t first = m_entries.size();
    std::int32_t folderNumber = -1; // the folder goes into the entries with its first file
    bool whole = true;
    int counter = 0;
    for (const NamedEntry& file : listed.files) {
        m_observer.progressValue(++counter);
        if (!collectFile(folder, folderNumber, listed, folderExact, file)) {
            whole = false;
            break;
        }
        if (m_state.stopRequested)
            break;
    }
    // Files collected before a stop or a failure are still announced, in one call for the folder,
    // starting at index first.
    if (m_entries.size() > first)
        m_observer.filesCollected(m_entries, first);
    return whole;
}

bool FolderWalk::collectFile(const WalkFolder& folder, std::int32_t& folderNumber, const ListedFolder& listed,
                             bool folderExact, const NamedEntry& file)
{
    const FileSystem::Entry& entry = *file.entry;
    if (entry.kind == FileSystem::EntryKind::Unreadable) {
        reportUnreadable(text::joinFolderAndName(folder.path, file.name.toString()), entry.error);
        // False ends the collecting for the whole folder, while the true returned for files passed
        // over lets it go on.
        return false;
    }
    if (entry.kind != FileSystem::EntryKind::File)
        return true;
    const qsizetype dot = file.name.lastIndexOf(u'.');
    const QStringView extension = dot < 0 ? QStringView() : QStringView(file.name).mid(dot + 1);
    const ExtensionInfo& info = extensionInfo(extension);
    if (!info.matches)
        return true;

    // The bytes on disk are joined only where they are needed: a cue sheet to read, or a name
    // whose shown text is not its bytes.
    const bool exact = folderExact && file.exact;
    const bool cueSheet = info.lowerCase == QStringLiteral("cue");
    const QByteArray nativePath =
        exact && !cueSheet ? QByteArray() : text::joinFolderAndName(folder.native, entry.name);
    QString cueAudio;
    bool cueAudioMissing = false;
    if (cueSheet) {
        const CueSheetResult cue = readCueSheetAudioFile(m_fs, nativePath);
        if (cue.error == ENOENT || cue.error == ENOTDIR || cue.error == EINVAL)
            return true; // gone, or no longer a file, since the folder was read
        if (cue.error != 0) {
            reportUnreadable(text::joinFolderAndName(folder.path, file.name.toString()), cue.error);
            return false;
        }
        cueAudio = cue.audioFile;
        // A sheet that names no audio file does not count as missing one.
        cueAudioMissing = !cueAudio.isEmpty() && !m_cueAudio.exists(listed, cueAudio);
    }
    // The number goes back to collectFiles through the reference, so later files of the folder
    // reuse it; a folder with no file to keep is never added.
    if (folderNumber < 0)
        folderNumber = m_entries.addFolder(folder.path);
    // An exact cue sheet had its native path joined for reading, but the path is stored only when
    // the shown text does not give the same bytes.
    m_entries.appendFile(folderNumber, file.name, info.number, entry.size, cueAudio,
                         exact ? QByteArray() : nativePath, cueAudioMissing);
    // Takes no index, so it must directly follow the append of the same file.
    m_entries.stampLast(entry.stamp);
    return true;
}

void FolderWalk::reportUnreadable(const QString& path, int error)
{
    m_observer.unreadable(path, error);
}
