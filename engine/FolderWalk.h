#pragma once

#include "CueAudioLookup.h"
#include "FileTypeCatalog.h"
#include "FolderSequence.h"
#include "ListedFolder.h"
#include "base/FileEntry.h"
#include "base/FileSystem.h"
#include "base/RunObserver.h"
#include "base/RunState.h"

#include <QHash>

#include <array>
#include <deque>

// Visits the root and every folder below it, depth first, the folder's own files before its
// subfolders, and appends the matching files to the run's entries. A later run with the same
// root text replays the recorded folder list instead of walking, unless the walk was stopped.
class FolderWalk
{
public:
    FolderWalk(RunState& state, RunObserver& observer, FileSystem& fs, FileEntryList& entries);

    void searchFolderTree(const QString& rootText);

private:
    struct ExtensionInfo
    {
        bool matches = false;
        QString lowerCase;
        QString fileType;
        int number = -1; // the extension's number in the entries
    };

    // Collects the folders the traversal enters, with the yields and stop tests of a recursion.
    void walkTree(FolderSequence& steps);
    // After a folder's subtree, each folder still open on the way up yields and, when a stop was
    // asked for, leaves its loop: true when a yield found no stop and the walk goes on.
    bool goesOnAfterReturn(int depth);
    // Collects the folder and records it, unless it is missing.
    void enterFolder(const WalkFolder& folder, ListedFolder& listed);
    void replayFolders(FolderSequence& folders);
    // Collects the files of a listed folder, or reports it unreadable; false when it is missing.
    bool visitFolder(const WalkFolder& folder, ListedFolder& listed);
    // Appends the matching files of one listed folder; false when an error ended it.
    bool collectFiles(const WalkFolder& folder, const ListedFolder& listed);
    // One file of collectFiles; false when an error ends the folder.
    bool collectFile(const WalkFolder& folder, std::int32_t& folderNumber, const ListedFolder& listed,
                     bool folderExact, const NamedEntry& file);
    const ExtensionInfo& extensionInfo(QStringView extension);
    void reportUnreadable(const QString& path, int error);

    RunState& m_state;
    RunObserver& m_observer;
    FileSystem& m_fs;
    FileEntryList& m_entries;
    FileTypeCatalog m_types;
    struct KnownExtension
    {
        QString text; // as the names have it
        ExtensionInfo info;
    };
    std::deque<KnownExtension> m_extensions; // every extension met; a deque keeps them in place
    QHash<QString, const KnownExtension*> m_extensionsByText;
    std::array<const KnownExtension*, 8> m_recentExtensions{};
    std::size_t m_nextRecent = 0;
    CueAudioLookup m_cueAudio;
};

// The root text as a folder: its cleaned absolute path and the bytes to open.
QString cleanedFolderPath(const QString& rootText);
