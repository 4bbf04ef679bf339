#include "FileManagerReveal.h"

#include "PathBytes.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <utility>

void showInFileManager(const QDBusConnection& bus, const QByteArrayList& paths, int timeoutMs,
                       std::function<void(bool shown)> done)
{
    QStringList uris;
    for (const QByteArray& path : paths) {
        if (!isUsablePath(path)) {
            uris.clear();
            break;
        }
        uris.append(fileUrlFromPath(path));
    }
    // Without a bus no call is made, and nothing would ever answer one; the failure is still told
    // from the event loop, as every answer is.
    if (uris.isEmpty() || !bus.isConnected()) {
        QTimer::singleShot(0, [done = std::move(done)] { done(false); });
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    // The second argument is the startup-notification id; none is known here.
    call << uris << QString();
    // An error answer, no file manager on the bus and no answer within the time all finish the
    // call as errors.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, timeoutMs));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished,
                     [done = std::move(done)](QDBusPendingCallWatcher* finished) {
                         finished->deleteLater();
                         done(!finished->isError());
                     });
}
