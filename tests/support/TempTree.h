#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A folder tree made for one test and removed after it. Paths are relative to its root; bytes
// are used as they stand, so names that are not valid UTF-8 can be made too.
class TempTree
{
public:
    TempTree() { m_dir.setAutoRemove(false); }
    // A tree under another folder, e.g. a memory file system for trees of many folders.
    explicit TempTree(const QString& base) : m_dir(base + QStringLiteral("/mingjing-XXXXXX"))
    {
        m_dir.setAutoRemove(false);
    }
    static QString memoryBase()
    {
        return QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    }
    // Trees may hold names that are not UTF-8 or chains deeper than PATH_MAX, which QDir cannot
    // remove; rm can.
    ~TempTree()
    {
        QProcess::execute(QStringLiteral("rm"), {QStringLiteral("-rf"), QStringLiteral("--"), m_dir.path()});
    }
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    QString root() const { return m_dir.path(); }
    QByteArray rootBytes() const { return m_dir.path().toUtf8(); }
    QString path(const QString& relative) const { return m_dir.path() + u'/' + relative; }
    QByteArray pathBytes(const QByteArray& relative) const { return rootBytes() + '/' + relative; }

    void folder(const QString& relative) const { QDir().mkpath(path(relative)); }

    void file(const QString& relative, qint64 size = 0) const
    {
        fileBytes(relative.toUtf8(), QByteArray(size, 'x'));
    }

    void fileWith(const QString& relative, const QByteArray& contents) const
    {
        fileBytes(relative.toUtf8(), contents);
    }

    void fileBytes(const QByteArray& relative, const QByteArray& contents) const
    {
        const QByteArray full = pathBytes(relative);
        const qsizetype slash = full.lastIndexOf('/');
        QDir().mkpath(QString::fromUtf8(full.left(slash)));
        const int fd = ::open(full.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0)
            return;
        qsizetype done = 0;
        while (done < contents.size()) {
            const ssize_t wrote =
                ::write(fd, contents.constData() + done, static_cast<size_t>(contents.size() - done));
            if (wrote <= 0)
                break;
            done += wrote;
        }
        ::close(fd);
    }

    void symlink(const QString& target, const QString& relative) const
    {
        [[maybe_unused]] int rc = ::symlink(target.toUtf8().constData(), path(relative).toUtf8().constData());
    }

    void hardLink(const QString& existing, const QString& relative) const
    {
        [[maybe_unused]] int rc =
            ::link(path(existing).toUtf8().constData(), path(relative).toUtf8().constData());
    }

    void fifo(const QString& relative) const { ::mkfifo(path(relative).toUtf8().constData(), 0644); }

private:
    QTemporaryDir m_dir;
};
