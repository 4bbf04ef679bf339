#include "ScratchMount.h"

#include <cerrno>
#include <cstring>

#include <sys/mount.h>

ScratchMount::ScratchMount(const QByteArray& folder) : m_folder(folder)
{
    // Not "none": GIO counts a mount of that device among the system's own too.
    if (::mount("mingjing-test", folder.constData(), "ramfs", MS_NOSUID | MS_NODEV, "mode=0755") == 0)
        m_mounted = true;
    else
        m_unavailable =
            QStringLiteral("cannot mount a ramfs: ") + QString::fromLocal8Bit(std::strerror(errno));
}

ScratchMount::~ScratchMount()
{
    // Detached even while something still has a file open there, so the folder can go.
    if (m_mounted)
        ::umount2(m_folder.constData(), MNT_DETACH);
}
