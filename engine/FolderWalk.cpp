#include "FolderWalk.h"

#include "CueSheet.h"
#include "ExtensionFilter.h"
#include "FileChecks.h"
#include "FileNameText.h"
#include "SizeText.h"
#include "TextUtil.h"

#include <QDir>

#include <algorithm>
#include <cerrno>

namespace {

bool pathIsExact(const QString& path, const QByteArray& native)
{
    return path.toUtf8() == native;
}

} // namespace

QString cleanedFolderPath(const QString& rootText)
{
    return QDir::cleanPath(QDir::current().absoluteFilePath(rootText));
}

struct FolderWalk::Frame
{
    std::vector<Folder> subfolders;
    std::size_t next = 0;
};

FolderWalk::FolderWalk(RunState& state, RunObserver& observer, FileSystem& fs, FileEntryList& entries)
    : m_state(state), m_observer(observer), m_fs(fs), m_entries(entries), m_cueAudio(fs)
{}

void FolderWalk::SearchFolderTree(const QString& rootText)
{
    m_observer.statusText(rootText);
    const QString rootPath = cleanedFolderPath(rootText);
    Folder root{rootText, rootPath, rootPath.toUtf8()};

    if (m_state.CachedRoot != rootText || !m_state.FolderCacheValid) {
        m_state.FolderCacheValid = true;
        m_state.CachedRoot = rootText;
        m_state.FolderCache.clear();
        m_state.FolderCacheNative.clear();
        m_prefetch = FolderPrefetch::forWalk(m_fs, root.native);
        WalkFolder(root);
        m_prefetch.reset();
        // A stop that came before the walk began (while the window repainted its button) was
        // seen by the walk, which then recorded only part of the tree; that list must not be
        // replayed as if it were whole.
        if (m_state.StopRequested)
            m_state.FolderCacheValid = false;
        return;
    }

    // Replay: only the files of the recorded folders are read again, in the recorded order.
    // A replay changes nothing in the cache, so it is read in place.
    const QStringList& cachedTexts = m_state.FolderCache;
    const std::vector<QByteArray>& cachedNative = m_state.FolderCacheNative;
    m_prefetch = FolderPrefetch::forFolders(m_fs, cachedNative);
    for (std::size_t i = 0; i < cachedNative.size(); ++i) {
        const QString& text = cachedTexts.at(static_cast<qsizetype>(i));
        m_observer.statusText(text);
        Folder folder{text, i == 0 ? rootPath : decodeFileName(cachedNative[i]).text, cachedNative[i]};
        replayFolder(folder);
        m_observer.yieldPoint();
        if (m_state.StopRequested)
            break;
    }
    m_prefetch.reset();
}

std::unique_ptr<ListedFolder> FolderWalk::readFolder(const QByteArray& native)
{
    std::unique_ptr<ListedFolder> folder;
    if (m_prefetch) {
        folder = m_prefetch->take(native);
        if (!folder)
            m_prefetch.reset();
    }
    if (!folder)
        folder = readFolderForWalk(m_fs, native);
    nameAndSortFiles(*folder);
    return folder;
}

void FolderWalk::replayFolder(const Folder& folder)
{
    const std::unique_ptr<ListedFolder> listed = readFolder(folder.native);
    if (!listed->exists)
        return;
    if (!CanEnumerate(listed->listing)) {
        reportUnreadable(folder.path, listed->listing.error);
        return;
    }
    if (CollectFiles(folder, *listed))
        m_observer.yieldPoint();
}

bool FolderWalk::enterFolder(const Folder& folder, std::vector<Folder>* subfolders)
{
    const std::unique_ptr<ListedFolder> listed = readFolder(folder.native);
    if (!listed->exists)
        return false;
    const bool listable = CanEnumerate(listed->listing);
    if (!listable)
        reportUnreadable(folder.path, listed->listing.error);
    else if (CollectFiles(folder, *listed))
        m_observer.yieldPoint();
    m_state.FolderCache.append(folder.text);
    m_state.FolderCacheNative.push_back(folder.native);
    if (!listable)
        return false; // its subfolders cannot be listed either

    subfolders->reserve(listed->folders.size());
    for (const NamedEntry& named : listed->folders) {
        QString path = text::joinFolderAndName(folder.path, named.name);
        subfolders->push_back({path, path, text::joinFolderAndName(folder.native, named.entry->name)});
    }
    return true;
}

void FolderWalk::WalkFolder(const Folder& root)
{
    // Pending folders sit on an explicit stack so that deep trees cannot overflow the call stack;
    // the visit is still depth first, pre-order, with the yields and stop tests of a recursion.
    std::vector<Frame> stack;
    auto childReturned = [&] {
        while (!stack.empty()) {
            m_observer.yieldPoint();
            if (!m_state.StopRequested)
                return;
            stack.pop_back(); // this folder leaves its loop; its parent yields and tests next
        }
    };

    Frame first;
    if (!enterFolder(root, &first.subfolders))
        return;
    stack.push_back(std::move(first));
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next == top.subfolders.size()) {
            stack.pop_back();
            if (!stack.empty())
                childReturned();
            continue;
        }
        const Folder child = std::move(top.subfolders[top.next++]);
        m_observer.statusText(QStringLiteral("搜索目录：") + child.text);
        Frame frame;
        if (enterFolder(child, &frame.subfolders))
            stack.push_back(std::move(frame));
        else
            childReturned();
    }
}

const FolderWalk::ExtensionInfo& FolderWalk::extensionInfo(QStringView extension)
{
    // Files of a folder mostly share one extension: the last one answers without a lookup.
    if (m_lastExtensionValid && m_lastExtension == extension)
        return m_lastExtensionInfo;
    const QString key = extension.toString();
    auto found = m_extensions.constFind(key);
    if (found == m_extensions.constEnd()) {
        ExtensionInfo info;
        info.matches = matchesExtensionFilter(m_state.ExtensionFilter, key);
        info.lowerCase = key.toLower();
        if (info.matches)
            info.fileType = m_types.typeOfExtension(info.lowerCase);
        found = m_extensions.insert(key, info);
    }
    m_lastExtension = key;
    m_lastExtensionInfo = *found;
    m_lastExtensionValid = true;
    return m_lastExtensionInfo;
}

bool FolderWalk::CollectFiles(const Folder& folder, const ListedFolder& listed)
{
    const int total = static_cast<int>(std::min<std::size_t>(listed.files.size(), INT_MAX - 1));
    m_observer.progressRange(total + 1);
    const bool folderExact = pathIsExact(folder.path, folder.native);

    const std::size_t first = m_entries.size();
    bool whole = true;
    int counter = 0;
    for (const NamedEntry& file : listed.files) {
        m_observer.progressValue(++counter);
        if (!collectFile(folder, listed, folderExact, file)) {
            whole = false;
            break;
        }
        if (m_state.StopRequested)
            break;
    }
    if (m_entries.size() > first)
        m_observer.filesCollected(m_entries, first);
    return whole;
}

bool FolderWalk::collectFile(const Folder& folder, const ListedFolder& listed, bool folderExact,
                             const NamedEntry& file)
{
    const FileSystem::Entry& entry = *file.entry;
    if (entry.kind == FileSystem::EntryKind::Unreadable) {
        reportUnreadable(text::joinFolderAndName(folder.path, file.name), entry.error);
        return false;
    }
    if (entry.kind != FileSystem::EntryKind::File)
        return true;
    const qsizetype dot = file.name.lastIndexOf(u'.');
    const QStringView extension = dot < 0 ? QStringView() : QStringView(file.name).mid(dot + 1);
    const ExtensionInfo& info = extensionInfo(extension);
    if (!info.matches)
        return true;

    const QByteArray nativePath = text::joinFolderAndName(folder.native, entry.name);
    QString cueAudio;
    if (info.lowerCase == QStringLiteral("cue")) {
        const CueSheetResult cue = 提取CUE文件的音乐文件(m_fs, nativePath);
        if (cue.error == ENOENT || cue.error == ENOTDIR || cue.error == EINVAL)
            return true; // gone, or no longer a file, since the folder was read
        if (cue.error != 0) {
            reportUnreadable(text::joinFolderAndName(folder.path, file.name), cue.error);
            return false;
        }
        cueAudio = cue.audioFile;
        if (!cueAudio.isEmpty() && !m_cueAudio.exists(listed, cueAudio))
            cueAudio += QStringLiteral("【不存在】");
    }
    FileEntry record;
    record.FullPath = text::joinFolderAndName(folder.path, file.name);
    record.BaseName = extension.isEmpty() ? file.name : file.name.left(dot);
    record.FileType = info.fileType;
    record.Extension = info.lowerCase;
    record.SizeKB = formatSizeKB(entry.size);
    record.SizeBytes = entry.size;
    record.FolderPath = folder.path;
    record.CueAudio = std::move(cueAudio);
    if (!folderExact || !file.exact)
        record.NativePathBytes = nativePath;
    m_entries.push_back(std::move(record));
    return true;
}

void FolderWalk::reportUnreadable(const QString& path, int error)
{
    m_observer.message(path + QStringLiteral("：") + describeError(error), MessageKind::Plain);
}
