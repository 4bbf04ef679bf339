#pragma once

#include "ListedFolder.h"
#include "TrashFolders.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

// A folder as the walk names it.
struct WalkFolder
{
    QString text;      // as shown: the root as typed, other folders by their cleaned path
    QString path;      // the cleaned absolute path, the folder path of its files
    QByteArray native; // what is opened
};

// One step through the folders: a folder reached, with the one read of it, or a folder whose
// subtree is done.
struct WalkStep
{
    enum class Kind
    {
        Enter,
        Return,
    };

    Kind kind = Kind::Enter;
    WalkFolder folder;
    std::unique_ptr<ListedFolder> listed; // Enter only
    int depth = 0;                        // the root's is 0
};

// The folders of a walk in the order they are visited, each read when it is reached.
class FolderSequence
{
public:
    virtual ~FolderSequence() = default;
    // None once the sequence is complete.
    virtual std::optional<WalkStep> next() = 0;
};

// The tree under a root: depth first, pre-order, subfolders in folder order, and only into
// folders that are there and can be listed. Every folder reached is entered, and returned from
// when its subtree is done: at once when it could not be entered. A folder is read only when the
// step that enters it is asked for. Trash folders below the root are passed by (TrashFolders).
class TreeTraversal final : public FolderSequence
{
public:
    TreeTraversal(FileSystem& fs, WalkFolder root);
    std::optional<WalkStep> next() override;

private:
    struct Frame
    {
        WalkFolder folder;
        std::vector<WalkFolder> subfolders;
        std::size_t next = 0;
    };

    WalkStep enter(WalkFolder folder);

    FileSystem& m_fs;
    TrashFolders m_trash;
    std::optional<WalkFolder> m_root; // until it is entered
    // Pending folders sit on an explicit stack so that deep trees cannot overflow the call stack.
    std::vector<Frame> m_stack;
};

// The folders an earlier walk recorded, entered one after another, never returned from; their
// depth is not known and given as 0.
class RecordedFolders final : public FolderSequence
{
public:
    // texts and natives pair up, the root first; rootPath is the root's cleaned path.
    RecordedFolders(FileSystem& fs, QStringList texts, std::vector<QByteArray> natives, QString rootPath);
    std::optional<WalkStep> next() override;

private:
    FileSystem& m_fs;
    QStringList m_texts;
    std::vector<QByteArray> m_natives;
    QString m_rootPath;
    std::size_t m_next = 0;
};
