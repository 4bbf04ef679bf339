#include "DesktopNotification.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

void sendDesktopNotification(const QDBusConnection& bus, const QString& applicationName,
                             const QString& iconName, const QString& summary, const QString& body)
{
    if (!bus.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    // The service reads the body as markup; the completion texts are plain, so the few characters
    // markup gives a meaning to are written as entities.
    const QString plainBody = body.toHtmlEscaped();
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), iconName);
    // app_name, replaces_id (0: a new notice), app_icon, summary, body, actions, hints,
    // expire_timeout (-1: the service's default).
    call << applicationName << 0U << iconName << summary << plainBody << QStringList() << hints << -1;
    // Sent without waiting: no answer is needed, and a missing or hanging service costs nothing.
    call.setAutoStartService(true);
    bus.send(call);
}
