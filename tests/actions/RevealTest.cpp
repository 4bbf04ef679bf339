#include <glib.h>

#include "FakeDesktop.h"
#include "PrivateSessionBus.h"
#include "ProbeProcess.h"
#include "support/ByteFiles.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QObject>
#include <QStringList>

#include <gtest/gtest.h>

// showInFolder against a fake file manager on a session bus of the test's own; the service runs
// in this process and the code under test in a probe process.

namespace {

class FakeFileManager : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    struct Request
    {
        QStringList uris;
        QString startupId;
    };
    std::vector<Request> requests;

public Q_SLOTS:
    void ShowItems(const QStringList& uris, const QString& startupId)
    {
        requests.push_back({uris, startupId});
    }
};

QByteArray pathFromUrl(const QString& url)
{
    gchar* path = g_filename_from_uri(url.toLatin1().constData(), nullptr, nullptr);
    QByteArray bytes = path ? QByteArray(path) : QByteArray();
    g_free(path);
    return bytes;
}

class ShowInFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (m_bus.address().isEmpty())
            GTEST_SKIP() << "dbus-daemon is not available";
        m_environment = m_desktop.environment();
        m_environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_bus.address());
    }

    void TearDown() override
    {
        if (m_registered) {
            QDBusConnection connection(m_connectionName);
            connection.unregisterObject(QStringLiteral("/org/freedesktop/FileManager1"));
            connection.unregisterService(QStringLiteral("org.freedesktop.FileManager1"));
        }
        QDBusConnection::disconnectFromBus(m_connectionName);
    }

    bool startFileManager()
    {
        QDBusConnection connection = QDBusConnection::connectToBus(m_bus.address(), m_connectionName);
        m_registered = connection.isConnected() &&
                       connection.registerObject(QStringLiteral("/org/freedesktop/FileManager1"),
                                                 &m_fileManager, QDBusConnection::ExportAllSlots) &&
                       connection.registerService(QStringLiteral("org.freedesktop.FileManager1"));
        return m_registered;
    }

    ProbeResult reveal(const QByteArray& path, const QProcessEnvironment& environment)
    {
        return runProbe(QStringLiteral("reveal"), {path}, environment, m_desktop.workFolder());
    }

    PrivateSessionBus m_bus;
    FakeDesktop m_desktop;
    QProcessEnvironment m_environment;
    FakeFileManager m_fileManager;
    const QString m_connectionName = QStringLiteral("fake-file-manager");
    bool m_registered = false;
};

} // namespace

TEST_F(ShowInFolder, AsksTheFileManagerWithTheFilesUrl)
{
    ASSERT_TRUE(startFileManager());
    QByteArrayList paths;
    for (const QByteArray& name : bytefiles::hostileNames()) {
        paths.append(m_desktop.workPath(name));
        ASSERT_TRUE(bytefiles::write(paths.last(), "data"));
    }

    for (const QByteArray& path : paths) {
        SCOPED_TRACE(path.toStdString());
        m_fileManager.requests.clear();
        const ProbeResult result = reveal(path, m_environment);
        ASSERT_TRUE(result.finished);
        EXPECT_EQ(result.output, "true");
        ASSERT_EQ(m_fileManager.requests.size(), 1u);
        const FakeFileManager::Request& request = m_fileManager.requests.front();
        ASSERT_EQ(request.uris.size(), 1);
        EXPECT_TRUE(request.uris.front().startsWith(QStringLiteral("file:///")));
        EXPECT_EQ(pathFromUrl(request.uris.front()), path);
        EXPECT_EQ(request.startupId, QString());
        if (path.endsWith("\xb8\xe8\xc7\xfa.mp3")) {
            // GBK bytes travel percent-encoded, byte for byte.
            EXPECT_TRUE(request.uris.front().endsWith(QStringLiteral("/%B8%E8%C7%FA.mp3")));
        }
    }
}

TEST_F(ShowInFolder, AnswersFalseWhenNoFileManagerIsOnTheBus)
{
    const QByteArray path = m_desktop.workPath("a.mp3");
    ASSERT_TRUE(bytefiles::write(path, "data"));

    const ProbeResult result = reveal(path, m_environment);

    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.output, "false");
}

TEST_F(ShowInFolder, AnswersFalseWithoutASessionBus)
{
    const QByteArray path = m_desktop.workPath("a.mp3");
    ASSERT_TRUE(bytefiles::write(path, "data"));
    QProcessEnvironment environment = m_desktop.environment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       QStringLiteral("unix:path=") + m_desktop.home() + QStringLiteral("/no-bus"));

    const ProbeResult result = reveal(path, environment);

    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.output, "false");
}

#include "RevealTest.moc"
