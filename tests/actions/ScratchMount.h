#pragma once

#include <QByteArray>
#include <QString>

// A file system of its own mounted on an empty folder for the life of the object, for what
// crosses mounts. Mounting needs root; where it is refused nothing is mounted and unavailable
// says why. A ramfs: GIO keeps no trash on a tmpfs, which it counts among the system's own.
class ScratchMount
{
public:
    explicit ScratchMount(const QByteArray& folder);
    ~ScratchMount();

    ScratchMount(const ScratchMount&) = delete;
    ScratchMount& operator=(const ScratchMount&) = delete;

    bool isMounted() const { return m_mounted; }
    QString unavailable() const { return m_unavailable; }

private:
    QByteArray m_folder;
    bool m_mounted = false;
    QString m_unavailable;
};
