/*
 * Sends notices over one connection and records what arrives over a second, so a call crosses a
 * real bus daemon before it is checked. The recording slot runs in this thread's event loop, so a
 * test has to spin that loop before it reads the stored notices. The fixture opens only the
 * caller's connection; a test starts the service itself, because one case needs it absent at
 * first.
 */
#include "PrivateSessionBus.h"
#include "actions/DesktopNotification.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <QtCore/qtestsupport_core.h>

#include <vector>

#include <gtest/gtest.h>

// Desktop notices against a fake notification service on a session bus of the test's own.

namespace {

// The class info sets the D-Bus interface name under which the slots are exported. Without it Qt
// would derive a name from the class, and calls addressed to the standard interface would not find
// Notify.
class FakeNotificationService : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Notice
    {
        QString applicationName;
        uint replacesId = 0;
        QString icon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        int timeout = 0;
    };
    std::vector<Notice> notices;

public Q_SLOTS:
    // Parameter types and order form the D-Bus signature susssasa{sv}i of the notification
    // protocol. Changing one, such as uint to int, stops a standard call from matching this slot.
    uint Notify(const QString& applicationName, uint replacesId, const QString& icon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int timeout)
    {
        notices.push_back({applicationName, replacesId, icon, summary, body, actions, hints, timeout});
        // The id is the count so far, so the first notice gets 1. The protocol does not allow 0 as
        // an id.
        return static_cast<uint>(notices.size());
    }
};

class DesktopNotification : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Skipping here also skips the test body, but TearDown still runs, so it has to cope with
        // connections that were never made.
        if (m_bus.address().isEmpty())
            GTEST_SKIP() << "dbus-daemon is not available";
        m_caller = QDBusConnection::connectToBus(m_bus.address(), QStringLiteral("notice-caller"));
        ASSERT_TRUE(m_caller.isConnected());
    }

    void TearDown() override
    {
        // Dropping this handle comes first: disconnectFromBus only gives up the name, and the
        // connection stays open while a handle refers to it.
        m_caller = QDBusConnection(QString());
        QDBusConnection::disconnectFromBus(QStringLiteral("notice-caller"));
        // The block ends the life of the local handle before the service's name is disconnected
        // below. That disconnect stands outside, so a start that failed halfway is cleaned up too.
        if (m_serviceStarted) {
            QDBusConnection service(QStringLiteral("notice-service"));
            service.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
            service.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
        }
        QDBusConnection::disconnectFromBus(QStringLiteral("notice-service"));
    }

    bool startService()
    {
        QDBusConnection service =
            QDBusConnection::connectToBus(m_bus.address(), QStringLiteral("notice-service"));
        // The object is exported before the name is claimed, so whoever sees the name on the bus
        // finds the object behind it. The chain stops at the first step that fails.
        m_serviceStarted = service.isConnected() &&
                           service.registerObject(QStringLiteral("/org/freedesktop/Notifications"),
                                                  &m_service, QDBusConnection::ExportAllSlots) &&
                           service.registerService(QStringLiteral("org.freedesktop.Notifications"));
        return m_serviceStarted;
    }

    // Declared first and so destroyed last: the daemon outlives the caller's handle and the
    // service object.
    PrivateSessionBus m_bus;
    QDBusConnection m_caller{QString()};
    FakeNotificationService m_service;
    bool m_serviceStarted = false;
};

} // namespace

TEST_F(DesktopNotification, ReachesTheServiceWithTheProgramsNameAndTheText)
{
    ASSERT_TRUE(startService());
    sendDesktopNotification(m_caller, QStringLiteral("棠岚名镜"), QStringLiteral("org.example.app"),
                            QStringLiteral("棠岚名镜"),
                            QStringLiteral("搜索完成！\n搜索目录：3个，耗时：12秒"));
    // Runs the event loop until the slot has stored a notice, for at most 5 seconds. It must be an
    // assertion, since front() on an empty vector is undefined.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_service.notices.empty(); }, 5000));
    const FakeNotificationService::Notice& notice = m_service.notices.front();
    EXPECT_EQ(notice.applicationName, QStringLiteral("棠岚名镜"));
    EXPECT_EQ(notice.replacesId, 0u); // a new notice every time
    EXPECT_EQ(notice.icon, QStringLiteral("org.example.app"));
    EXPECT_EQ(notice.summary, QStringLiteral("棠岚名镜"));
    EXPECT_EQ(notice.body, QStringLiteral("搜索完成！\n搜索目录：3个，耗时：12秒"));
    EXPECT_TRUE(notice.actions.isEmpty());
    EXPECT_EQ(notice.hints.value(QStringLiteral("desktop-entry")).toString(),
              QStringLiteral("org.example.app"));
    // In the protocol -1 leaves the display time to the service.
    EXPECT_EQ(notice.timeout, -1);
}

// The service reads the body as markup: a name with markup characters shows as written.
TEST_F(DesktopNotification, BodyMarkupCharactersAreWrittenAsEntities)
{
    ASSERT_TRUE(startService());
    sendDesktopNotification(m_caller, QStringLiteral("a"), QString(), QStringLiteral("a"),
                            QStringLiteral("<b>R&B</b> \"x\""));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_service.notices.empty(); }, 5000));
    // An ampersand that escaping itself produced must not be escaped again, which the exact
    // comparison would show.
    EXPECT_EQ(m_service.notices.front().body, QStringLiteral("&lt;b&gt;R&amp;B&lt;/b&gt; &quot;x&quot;"));
}

TEST_F(DesktopNotification, WithoutAServiceNothingHappensAndNothingWaits)
{
    // Makes sure the name has no owner, otherwise the rest would prove nothing.
    ASSERT_FALSE(m_caller.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.Notifications")));
    QElapsedTimer clock;
    clock.start();
    sendDesktopNotification(m_caller, QStringLiteral("a"), QString(), QStringLiteral("a"),
                            QStringLiteral("b"));
    EXPECT_LT(clock.elapsed(), 1000);
    // A service that comes later is not reached by the earlier notice.
    QTest::qWait(200);
    ASSERT_TRUE(startService());
    // An absence cannot be waited for, so the loop runs for a fixed time in which a late delivery
    // would show up.
    QTest::qWait(300);
    EXPECT_TRUE(m_service.notices.empty());
}

// Needs no daemon: a name that was never connected gives a disconnected handle. The test passes if
// the call simply returns.
TEST(DesktopNotificationWithoutBus, DoesNothing)
{
    const QDBusConnection none(QStringLiteral("no-such-connection"));
    ASSERT_FALSE(none.isConnected());
    sendDesktopNotification(none, QStringLiteral("a"), QString(), QStringLiteral("a"), QStringLiteral("b"));
}

#include "NotificationTest.moc"
