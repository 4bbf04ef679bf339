#pragma once

#include "CueAudioLookup.h"
#include "FileEntry.h"
#include "FileSystem.h"
#include "FileTypeCatalog.h"
#include "FolderPrefetch.h"
#include "ListedFolder.h"
#include "RunObserver.h"
#include "RunState.h"

#include <QHash>

// Visits the root and every folder below it, depth first, the folder's own files before its
// subfolders, and appends the matching files to the run's entries. A later run with the same
// root text replays the recorded folder list instead of walking, unless the walk was stopped.
class FolderWalk
{
public:
    FolderWalk(RunState& state, RunObserver& observer, FileSystem& fs, FileEntryList& entries);

    void SearchFolderTree(const QString& rootText);

private:
    struct Folder
    {
        QString text;      // as shown: the root as typed, other folders by their cleaned path
        QString path;      // the cleaned absolute path, the FolderPath of its files
        QByteArray native; // what is opened
    };
    struct Frame;
    struct ExtensionInfo
    {
        bool matches = false;
        QString lowerCase;
        QString fileType;
    };

    void WalkFolder(const Folder& root);
    // Collects the folder and records it; the subfolders to visit next, or false when the folder
    // is missing or its contents cannot be listed.
    bool enterFolder(const Folder& folder, std::vector<Folder>* subfolders);
    void replayFolder(const Folder& folder);
    // Appends the matching files of one listed folder; false when an error ended it.
    bool CollectFiles(const Folder& folder, const ListedFolder& listed);
    // One file of CollectFiles; false when an error ends the folder.
    bool collectFile(const Folder& folder, const ListedFolder& listed, bool folderExact,
                     const NamedEntry& file);
    const ExtensionInfo& extensionInfo(QStringView extension);
    void reportUnreadable(const QString& path, int error);
    // The folder read ahead by the prefetch when it has it, else read now.
    std::unique_ptr<ListedFolder> readFolder(const QByteArray& native);

    RunState& m_state;
    RunObserver& m_observer;
    FileSystem& m_fs;
    FileEntryList& m_entries;
    FileTypeCatalog m_types;
    QHash<QString, ExtensionInfo> m_extensions;
    bool m_lastExtensionValid = false;
    QString m_lastExtension;
    ExtensionInfo m_lastExtensionInfo;
    std::unique_ptr<FolderPrefetch> m_prefetch;
    CueAudioLookup m_cueAudio;
};

// The root text as a folder: its cleaned absolute path and the bytes to open.
QString cleanedFolderPath(const QString& rootText);
