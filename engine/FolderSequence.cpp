/*
 * Gives a walk its folders one step at a time, each read when its Enter step is asked for.
 * TreeTraversal finds them itself: enter() pushes a frame holding the subfolders, and next()
 * enters the top frame's next subfolder or, when none is left, pops the frame as a Return step.
 * RecordedFolders goes through a fixed list and gives only Enter steps.
 */
#include "FolderSequence.h"

#include "FileNameText.h"
#include "base/FileChecks.h"
#include "base/TextUtil.h"

TreeTraversal::TreeTraversal(FileSystem& fs, WalkFolder root) : m_fs(fs), m_root(std::move(root)) {}

std::optional<WalkStep> TreeTraversal::next()
{
    if (m_root) {
        WalkFolder root = std::move(*m_root);
        m_root.reset();
        return enter(std::move(root));
    }
    if (m_stack.empty())
        return std::nullopt;
    Frame& top = m_stack.back();
    // The push in enter() may move the frames, so top must not be used after this call.
    if (top.next < top.subfolders.size())
        return enter(std::move(top.subfolders[top.next++]));
    // The frame is still on the stack here, hence the - 1: the root, alone on it, gets 0, the same
    // depth as in its Enter step.
    WalkStep done{WalkStep::Kind::Return, std::move(top.folder), nullptr,
                  static_cast<int>(m_stack.size()) - 1};
    m_stack.pop_back();
    return done;
}

WalkStep TreeTraversal::enter(WalkFolder folder)
{
    std::unique_ptr<ListedFolder> listed = readFolderForWalk(m_fs, folder.native);
    // The frame keeps its own copy for the Return step, as folder itself is moved into the Enter
    // step.
    Frame frame{folder, {}, 0};
    // A folder that cannot be listed has no subfolders to go into either; it is returned from
    // at the next step.
    if (listed->exists && canEnumerate(listed->listing)) {
        frame.subfolders.reserve(listed->folders.size());
        for (const NamedEntry& named : listed->folders) {
            if (m_trash.isTrashFolder(folder.native, named.entry->name))
                continue;
            QString path = text::joinFolderAndName(folder.path, named.name.toString());
            frame.subfolders.push_back(
                {path, path, text::joinFolderAndName(folder.native, named.entry->name)});
        }
    }
    const int depth = static_cast<int>(m_stack.size());
    m_stack.push_back(std::move(frame));
    return WalkStep{WalkStep::Kind::Enter, std::move(folder), std::move(listed), depth};
}

RecordedFolders::RecordedFolders(FileSystem& fs, QStringList texts, std::vector<QByteArray> natives,
                                 QString rootPath)
    : m_fs(fs), m_texts(std::move(texts)), m_natives(std::move(natives)), m_rootPath(std::move(rootPath))
{}

std::optional<WalkStep> RecordedFolders::next()
{
    if (m_next == m_natives.size())
        return std::nullopt;
    const std::size_t i = m_next++;
    const QByteArray& native = m_natives[i];
    WalkFolder folder{m_texts.at(static_cast<qsizetype>(i)),
                      i == 0 ? m_rootPath : decodeFileName(native).text, native};
    return WalkStep{WalkStep::Kind::Enter, std::move(folder), readFolderForWalk(m_fs, native), 0};
}
