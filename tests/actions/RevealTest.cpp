/*
 * Checks what happens when a file manager shows the files, refuses, answers late, stays silent or
 * is missing. The fixture joins the fake file manager to a private bus and hands that bus's
 * address to the probe through its environment. A test sets up the fake, calls reveal() to run the
 * probe, then compares three records: the probe's events, the requests the fake received and the
 * runs of a fake folder application. The fake's answer has to be chosen before the call reaches
 * it. One test calls showInFileManager directly instead, to pass its own time limit.
 */
#include <glib.h>

#include "FakeDesktop.h"
#include "PrivateSessionBus.h"
#include "ProbeProcess.h"
#include "actions/FileManagerReveal.h"
#include "support/ByteFiles.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QObject>
#include <QStringList>
#include <QtCore/qtestsupport_core.h>

#include <optional>
#include <utility>

#include <sys/stat.h>

#include <gtest/gtest.h>

// showInFolder against a fake file manager on a session bus of the test's own; the service runs
// in this process and the code under test in a probe process.

namespace {

// Q_CLASSINFO sets the interface name under which Qt exports the slots. QDBusContext gives a slot
// the message and connection of the call it is serving, which refusing or delaying a reply needs.
class FakeFileManager : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    enum class Answer
    {
        Shows,   // answers at once
        Refuses, // answers at once with an error
        Later,   // holds the answer until answerHeld(), and answers at once from then on
        Never,   // never answers
    };
    struct Request
    {
        QStringList uris;
        QString startupId;
    };
    // Filled before the answer is chosen, so refused and unanswered calls count too.
    std::vector<Request> requests;
    Answer answer = Answer::Shows;

    void answerHeld()
    {
        // A call still on its way is answered when it arrives.
        if (answer == Answer::Later)
            answer = Answer::Shows;
        // The exchange empties the list before the replies go out, so calling this again cannot
        // answer a call twice.
        for (const QDBusMessage& call : std::exchange(m_held, {}))
            m_heldOn.send(call.createReply());
    }

public Q_SLOTS:
    // Qt builds the D-Bus signature from these parameters, an array of strings and a string. With
    // other types the caller's ShowItems would no longer match.
    void ShowItems(const QStringList& uris, const QString& startupId)
    {
        requests.push_back({uris, startupId});
        if (answer == Answer::Refuses) {
            sendErrorReply(QDBusError::Failed, QStringLiteral("The file manager cannot show it"));
        } else if (answer == Answer::Later || answer == Answer::Never) {
            // Without this Qt would send an empty reply as soon as the slot returns, which the
            // caller would take as success. The message is kept because the later reply is made
            // from it.
            setDelayedReply(true);
            m_held.append(message());
            m_heldOn = connection();
        }
    }

private:
    QList<QDBusMessage> m_held;
    // QDBusConnection has no default constructor, so this starts as a placeholder. ShowItems sets
    // it whenever it holds a call, so answerHeld() has a real connection whenever it has something
    // to send.
    QDBusConnection m_heldOn{QString()};
};

QByteArray pathFromUrl(const QString& url)
{
    gchar* path = g_filename_from_uri(url.toLatin1().constData(), nullptr, nullptr);
    QByteArray bytes = path ? QByteArray(path) : QByteArray();
    g_free(path);
    return bytes;
}

// Keeps only the answers: "returned", "loop", "true" becomes "true". A second answer would stay in
// the list, so comparing with a list of one also checks that the caller hears only once.
QByteArrayList answers(const QByteArrayList& events)
{
    QByteArrayList answers;
    for (const QByteArray& event : events) {
        if (event == "true" || event == "false")
            answers.append(event);
    }
    return answers;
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

    // Runs even when SetUp skipped the test or no file manager was started, hence the check before
    // unregistering.
    void TearDown() override
    {
        if (m_registered) {
            QDBusConnection connection(m_connectionName);
            connection.unregisterObject(QStringLiteral("/org/freedesktop/FileManager1"));
            connection.unregisterService(QStringLiteral("org.freedesktop.FileManager1"));
        }
        // Frees the name for the next test. connectToBus hands back the existing connection when
        // the name is in use, and that one would belong to this test's bus.
        QDBusConnection::disconnectFromBus(m_connectionName);
    }

    bool startFileManager()
    {
        QDBusConnection connection = QDBusConnection::connectToBus(m_bus.address(), m_connectionName);
        // The object is registered before the service name, so a caller that finds the name also
        // finds the object. A failed step stops the rest and gives false.
        m_registered = connection.isConnected() &&
                       connection.registerObject(QStringLiteral("/org/freedesktop/FileManager1"),
                                                 &m_fileManager, QDBusConnection::ExportAllSlots) &&
                       connection.registerService(QStringLiteral("org.freedesktop.FileManager1"));
        return m_registered;
    }

    // The probe's events, one a line: "returned", "loop", and "true" or "false" for each answer.
    // A file manager that answers later does so once the probe's event loop runs while the call
    // is still out.
    QByteArrayList reveal(const QByteArrayList& paths, const QProcessEnvironment& environment)
    {
        const ProbeResult result = runProbe(QStringLiteral("reveal"), paths, environment,
                                            m_desktop.workFolder(), {}, [this](const QByteArray& output) {
                                                // The output passed in is all of it so far, so this
                                                // holds again at each later arrival. Repeating
                                                // answerHeld() does no harm, as the calls already
                                                // answered are gone from its list.
                                                if (output.contains("loop\n"))
                                                    m_fileManager.answerHeld();
                                            });
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and this method
        // has to return one.
        EXPECT_TRUE(result.finished);
        QByteArrayList events = result.output.split('\n');
        // The newline that ends the last event leaves an empty piece after the split.
        events.removeAll(QByteArray());
        return events;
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
        // The fake lives through the whole loop, so the requests of the previous path must go
        // before counting this one's.
        m_fileManager.requests.clear();
        EXPECT_EQ(answers(reveal({path}, m_environment)), QByteArrayList{"true"});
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

TEST_F(ShowInFolder, AsksForSeveralFilesOfSeveralFoldersInOneCall)
{
    ASSERT_TRUE(startFileManager());
    // A leading dash, a space, bytes that are not UTF-8 and a shell command in one name. If a
    // shell expanded it, touch would leave a file x in the probe's working folder, which the last
    // check looks for.
    const QByteArray other = m_desktop.workPath("-rf \xb8\xe8 $(touch x)");
    ASSERT_EQ(::mkdir(other.constData(), 0755), 0);
    const QByteArrayList paths{m_desktop.workPath("\xb8\xe8\xc7\xfa.mp3"), other + "/with space.mp3",
                               m_desktop.workPath("new\nline.mp3")};
    for (const QByteArray& path : paths)
        ASSERT_TRUE(bytefiles::write(path, "data"));

    EXPECT_EQ(answers(reveal(paths, m_environment)), QByteArrayList{"true"});

    ASSERT_EQ(m_fileManager.requests.size(), 1u);
    QByteArrayList asked;
    for (const QString& uri : m_fileManager.requests.front().uris)
        asked.append(pathFromUrl(uri));
    // Compared as lists, so the order of the files must be kept as well.
    EXPECT_EQ(asked, paths);
    EXPECT_FALSE(bytefiles::exists(m_desktop.workPath("x")));
}

TEST_F(ShowInFolder, OpensTheFolderOfTheFirstFileWhenNoFileManagerShowsSeveral)
{
    // No file manager is started here, so the bus is there but nobody owns the service name. This
    // application, registered for folders, is what remains.
    m_desktop.addApplication(QStringLiteral("fake-files"), QStringLiteral("%U"),
                             {QStringLiteral("inode/directory")});
    QByteArrayList paths;
    for (const QByteArray folder : {"-rf \xb8\xe8", "second"}) {
        ASSERT_EQ(::mkdir(m_desktop.workPath(folder).constData(), 0755), 0);
        paths.append(m_desktop.workPath(folder + "/a.mp3"));
        ASSERT_TRUE(bytefiles::write(paths.last(), "data"));
    }

    EXPECT_EQ(answers(reveal(paths, m_environment)), QByteArrayList{"true"});

    const std::optional<QByteArrayList> arguments = m_desktop.takeArguments(QStringLiteral("fake-files"));
    ASSERT_TRUE(arguments.has_value());
    ASSERT_EQ(arguments->size(), 1);
    const QByteArray& argument = arguments->front();
    const QByteArray first = m_desktop.workPath("-rf \xb8\xe8");
    // An application that takes %U may be given a plain path or a file URL, so either form of the
    // folder passes.
    EXPECT_TRUE(argument == first || pathFromUrl(QString::fromLatin1(argument)) == first)
        << argument.toStdString();
    EXPECT_EQ(m_desktop.takeRunCount(QStringLiteral("fake-files")), 1);
}

TEST_F(ShowInFolder, AnswersFalseWhenNoFileManagerIsOnTheBusAndNothingOpensFolders)
{
    const QByteArray path = m_desktop.workPath("a.mp3");
    ASSERT_TRUE(bytefiles::write(path, "data"));

    EXPECT_EQ(answers(reveal({path}, m_environment)), QByteArrayList{"false"});
}

TEST_F(ShowInFolder, AnswersFalseWithoutASessionBusAndNothingOpensFolders)
{
    const QByteArray path = m_desktop.workPath("a.mp3");
    ASSERT_TRUE(bytefiles::write(path, "data"));
    QProcessEnvironment environment = m_desktop.environment();
    // The address is set but nothing listens there. Removing the variable instead could let a
    // D-Bus library look for a default bus.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       QStringLiteral("unix:path=") + m_desktop.home() + QStringLiteral("/no-bus"));

    EXPECT_EQ(answers(reveal({path}, environment)), QByteArrayList{"false"});
}

// In this process, so that a short wait can stand for the real one.
TEST_F(ShowInFolder, GivesUpOnAFileManagerThatNeverAnswers)
{
    m_fileManager.answer = FakeFileManager::Answer::Never;
    ASSERT_TRUE(startFileManager());
    const QString callerName = QStringLiteral("reveal-caller");
    std::vector<bool> results;
    QElapsedTimer clock;
    {
        // The block ends while the call is still out, so the answer must arrive without the caller
        // keeping its connection object. The connection itself stays open under its name until
        // disconnectFromBus.
        const QDBusConnection caller = QDBusConnection::connectToBus(m_bus.address(), callerName);
        ASSERT_TRUE(caller.isConnected());
        clock.start();
        showInFileManager(caller, {m_desktop.workPath("a.mp3")}, 300,
                          [&results](bool shown) { results.push_back(shown); });
    }
    EXPECT_TRUE(results.empty());

    EXPECT_TRUE(QTest::qWaitFor([&] { return !results.empty(); }, 5000));
    // The limit given is 300 ms; 200 leaves room for inexact timers, yet still fails if the call
    // is given up at once.
    EXPECT_GE(clock.elapsed(), 200);
    // Leaves time for a wrong second answer to show up before the results are compared.
    QTest::qWait(300);
    EXPECT_EQ(results, std::vector<bool>{false}); // once
    EXPECT_EQ(m_fileManager.requests.size(), 1u);
    QDBusConnection::disconnectFromBus(callerName);
}

namespace {

// How the file manager takes the call, and whether the folder must be opened in its place.
struct AnswerCase
{
    const char* name;
    std::optional<FakeFileManager::Answer> fileManager; // none: no file manager on the bus
    bool sessionBus;
    int folderOpens;
};

// GoogleTest finds this by argument type and prints the case's name in place of its raw bytes.
void PrintTo(const AnswerCase& test, std::ostream* out)
{
    *out << test.name;
}

// The folder is opened only where the file manager did not show the file. A case without a session
// bus must name no file manager, because the test expects one request wherever one is named.
const AnswerCase AnswerCases[] = {
    {"ShownAtOnce", FakeFileManager::Answer::Shows, true, 0},
    {"ShownAfterAWhile", FakeFileManager::Answer::Later, true, 0},
    {"RefusedByTheFileManager", FakeFileManager::Answer::Refuses, true, 1},
    {"NoFileManagerOnTheBus", std::nullopt, true, 1},
    {"NoSessionBus", std::nullopt, false, 1},
};

// ShowInFolder already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class ShowInFolderAnswers : public ShowInFolder, public ::testing::WithParamInterface<AnswerCase>
{
};

} // namespace

// The caller gets the thread back at once; when the file manager does not show the file, its
// folder is opened instead, once, and the caller hears of it either way.
TEST_P(ShowInFolderAnswers, ReturnsAtOnceAndOpensTheFolderWhenTheFileIsNotShown)
{
    const AnswerCase& test = GetParam();
    m_desktop.addApplication(QStringLiteral("fake-files"), QStringLiteral("%U"),
                             {QStringLiteral("inode/directory")});
    const QByteArray folder = m_desktop.workPath("-rf \xb8\xe8 $(touch x)");
    ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
    const QByteArray path = folder + "/a.mp3";
    ASSERT_TRUE(bytefiles::write(path, "data"));
    if (test.fileManager) {
        m_fileManager.answer = *test.fileManager;
        ASSERT_TRUE(startFileManager());
    }
    QProcessEnvironment environment = m_environment;
    if (!test.sessionBus)
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                           QStringLiteral("unix:path=") + m_desktop.home() + QStringLiteral("/no-bus"));

    const QByteArrayList events = reveal({path}, environment);

    if (test.fileManager == FakeFileManager::Answer::Later) {
        // The file manager answered only once the caller's event loop ran with the call still out.
        EXPECT_EQ(events, (QByteArrayList{"returned", "loop", "true"}));
    } else {
        // The order is left open here, as an answer given at once may come before or after "loop".
        EXPECT_TRUE(events.contains("returned"));
        EXPECT_EQ(answers(events), QByteArrayList{"true"});
    }
    // A refused call was still received, so it counts as one request although the folder is opened
    // as well.
    EXPECT_EQ(m_fileManager.requests.size(), test.fileManager ? 1u : 0u);
    if (test.folderOpens > 0) {
        const std::optional<QByteArrayList> arguments = m_desktop.takeArguments(QStringLiteral("fake-files"));
        ASSERT_TRUE(arguments.has_value());
        ASSERT_EQ(arguments->size(), 1);
        const QByteArray& argument = arguments->front();
        EXPECT_TRUE(argument == folder || pathFromUrl(QString::fromLatin1(argument)) == folder)
            << argument.toStdString();
    }
    // Checked in every case: where the file was shown, the count of 0 proves that no folder was
    // opened besides.
    EXPECT_EQ(m_desktop.takeRunCount(QStringLiteral("fake-files")), test.folderOpens);
    EXPECT_FALSE(bytefiles::exists(m_desktop.workPath("x")));
}

// The case's name becomes the end of the test's name, so names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(FileManagers, ShowInFolderAnswers, ::testing::ValuesIn(AnswerCases),
                         [](const ::testing::TestParamInfo<AnswerCase>& info) { return info.param.name; });

#include "RevealTest.moc"
