#include "FileManagerReveal.h"

#include "PathBytes.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>

namespace {

// A file manager that is started on demand needs a few seconds; a hung one must not hold the
// window for the bus's default 25 seconds.
constexpr int ReplyTimeoutMs = 10000;

} // namespace

bool showInFileManager(const QByteArray& path)
{
    if (!isUsablePath(path))
        return false;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    // The second argument is the startup-notification id; none is known here.
    call << QStringList{fileUrlFromPath(path)} << QString();
    const QDBusMessage reply = bus.call(call, QDBus::Block, ReplyTimeoutMs);
    return reply.type() == QDBusMessage::ReplyMessage;
}
