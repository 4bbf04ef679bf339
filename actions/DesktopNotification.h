#pragma once

#include <QString>

class QDBusConnection;

// Shows a notice on the desktop through the notification service on the bus
// (org.freedesktop.Notifications): the summary as its title, the body below it, the program's
// icon by its application id. Returns at once and never waits for the answer; with no bus, or no
// service that answers, nothing is shown and nothing else happens.
void sendDesktopNotification(const QDBusConnection& bus, const QString& applicationName,
                             const QString& iconName, const QString& summary, const QString& body);
