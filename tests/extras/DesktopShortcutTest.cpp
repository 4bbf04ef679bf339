#include "extras/DesktopShortcut.h"
#include "base/ApplicationTitle.h"
#include "packaging/Artwork.h"
#include "support/RecordedMessages.h"
#include "support/RecordingShellServices.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gio/gdesktopappinfo.h>
#include <gtest/gtest.h>

namespace {

QString launcherPath(const QString& folder)
{
    return folder + u'/' + applicationTitle() + QStringLiteral(".desktop");
}

// What a desktop reads from a launcher: the key file parsed by GLib, the same code that starts it.
struct LauncherReading
{
    bool loaded = false;
    QString type, name, comment, path, exec, icon;
};

LauncherReading readLauncher(const QString& file)
{
    LauncherReading reading;
    GKeyFile* keys = g_key_file_new();
    if (g_key_file_load_from_file(keys, QFile::encodeName(file).constData(), G_KEY_FILE_NONE, nullptr)) {
        reading.loaded = true;
        const auto value = [keys](const char* key) {
            gchar* text = g_key_file_get_string(keys, G_KEY_FILE_DESKTOP_GROUP, key, nullptr);
            const QString result = QString::fromUtf8(text);
            g_free(text);
            return result;
        };
        reading.type = value(G_KEY_FILE_DESKTOP_KEY_TYPE);
        reading.name = value(G_KEY_FILE_DESKTOP_KEY_NAME);
        reading.comment = value(G_KEY_FILE_DESKTOP_KEY_COMMENT);
        reading.path = value(G_KEY_FILE_DESKTOP_KEY_PATH);
        reading.exec = value(G_KEY_FILE_DESKTOP_KEY_EXEC);
        reading.icon = value(G_KEY_FILE_DESKTOP_KEY_ICON);
    }
    g_key_file_free(keys);
    return reading;
}

// The arguments of an Exec line as a launching desktop reads them: the field code "%%" expanded to
// "%", then the quoting undone.
QStringList execArguments(const QString& exec)
{
    QString expanded = exec;
    expanded.replace(QStringLiteral("%%"), QStringLiteral("%"));
    gint count = 0;
    gchar** arguments = nullptr;
    QStringList result;
    if (g_shell_parse_argv(expanded.toUtf8().constData(), &count, &arguments, nullptr)) {
        for (gint i = 0; i < count; ++i)
            result.append(QString::fromUtf8(arguments[i]));
        g_strfreev(arguments);
    }
    return result;
}

// The validator's complaints; empty when the launcher passes. Unset when the tool is missing.
std::optional<QString> validatorComplaints(const QString& file)
{
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (validator.isEmpty())
        return std::nullopt;
    QProcess process;
    process.start(validator, {file});
    process.waitForFinished(30000);
    const QString output =
        QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return output.isEmpty() ? QStringLiteral("failed") : output;
    return output.trimmed();
}

void expectValid(const QString& file)
{
    const std::optional<QString> complaints = validatorComplaints(file);
    if (!complaints)
        GTEST_LOG_(INFO) << "desktop-file-validate not installed: launcher not validated";
    else
        EXPECT_EQ(*complaints, QString()) << qPrintable(file);
}

class DesktopShortcutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_desktop.isValid());
        shell.answers.desktopFolder = m_desktop.path();
    }

    QString desktop() const { return m_desktop.path(); }
    QStringList desktopEntries() const
    {
        return QDir(desktop()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                         QDir::NoDotAndDotDot);
    }

    RecordingShellServices shell;
    RecordedMessages messages;

private:
    QTemporaryDir m_desktop;
};

TEST_F(DesktopShortcutTest, TwiceLeavesOneValidLauncherOfTheRunningProgram)
{
    createDesktopShortcut(nullptr, shell);
    createDesktopShortcut(nullptr, shell);

    EXPECT_EQ(desktopEntries(), QStringList{applicationTitle() + QStringLiteral(".desktop")});
    ASSERT_EQ(messages.shown().size(), 2);
    for (const MessageBox::Shown& shown : messages.shown()) {
        EXPECT_EQ(shown.text, QStringLiteral("已经创建！"));
        EXPECT_EQ(shown.kind, MessageKind::Information);
        EXPECT_EQ(shown.caption, applicationTitle());
    }

    const QString file = launcherPath(desktop());
    const LauncherReading launcher = readLauncher(file);
    ASSERT_TRUE(launcher.loaded);
    EXPECT_EQ(launcher.type, QStringLiteral("Application"));
    EXPECT_EQ(launcher.name, QStringLiteral("棠岚名镜"));
    EXPECT_EQ(launcher.comment, QStringLiteral("棠岚软件帮助您提高到最佳的工作效率！"));
    EXPECT_EQ(launcher.path, desktop()); // the desktop, not the program's folder
    // The icon the package installs for the program, under the program's id.
    EXPECT_EQ(launcher.icon, artwork::applicationId());

    EXPECT_EQ(execArguments(launcher.exec), QStringList{QCoreApplication::applicationFilePath()});

    EXPECT_TRUE(QFileInfo(file).permissions().testFlag(QFileDevice::ExeOwner));
    expectValid(file);
}

// The marks live where only the gvfs metadata daemon keeps them, so they are taken here as asked
// for. Whether or not a mark can be set, the launcher is made and confirmed.
TEST_F(DesktopShortcutTest, LauncherIsMarkedTrustedOnceInPlace)
{
    struct Mark
    {
        QString file, attribute, value;
        QByteArray contentsThen;
    };
    for (const bool markingWorks : {false, true}) {
        SCOPED_TRACE(markingWorks ? "marking works" : "marking fails");
        messages.clear();
        std::vector<Mark> marks;
        const auto record = [&](const QString& file, const QString& attribute, const QString& value) {
            QFile marked(file);
            marks.push_back(
                {file, attribute, value, marked.open(QIODevice::ReadOnly) ? marked.readAll() : QByteArray()});
            return markingWorks;
        };

        createDesktopShortcut(nullptr, shell, QCoreApplication::applicationFilePath(), record);

        ASSERT_EQ(messages.texts(), QStringList{QStringLiteral("已经创建！")});
        const QString file = launcherPath(desktop());
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QByteArray contents = written.readAll();
        ASSERT_EQ(marks.size(), 2u);
        for (const Mark& mark : marks) {
            EXPECT_EQ(mark.file, file);
            EXPECT_EQ(mark.contentsThen, contents); // marked where it stays, as it stays
        }
        // GNOME's desktop icons read the first, Xfce the second: the file's SHA-256.
        EXPECT_EQ(marks[0].attribute, QStringLiteral("metadata::trusted"));
        EXPECT_EQ(marks[0].value, QStringLiteral("true"));
        EXPECT_EQ(marks[1].attribute, QStringLiteral("metadata::xfce-exe-checksum"));
        EXPECT_EQ(
            marks[1].value,
            QString::fromLatin1(QCryptographicHash::hash(contents, QCryptographicHash::Sha256).toHex()));
    }
}

TEST_F(DesktopShortcutTest, ReplacesALauncherOfTheSameNameWithAnotherTarget)
{
    QFile old(launcherPath(desktop()));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("[Desktop Entry]\nType=Application\nName=old\nExec=/usr/bin/false\n");
    old.close();

    createDesktopShortcut(nullptr, shell);

    EXPECT_EQ(desktopEntries().size(), 1);
    const LauncherReading launcher = readLauncher(launcherPath(desktop()));
    EXPECT_EQ(launcher.name, QStringLiteral("棠岚名镜"));
    EXPECT_TRUE(launcher.exec.contains(QCoreApplication::applicationFilePath())) << qPrintable(launcher.exec);
    EXPECT_EQ(messages.shown().size(), 1);
}

// Names that the Exec line's quoting and the key file's escapes must carry through: a desktop
// starting the launcher must start exactly this program, in the desktop folder.
TEST_F(DesktopShortcutTest, ProgramPathWithReservedCharactersStartsThatProgram)
{
    QTemporaryDir programs;
    ASSERT_TRUE(programs.isValid());
    const QString folder = programs.path() + QStringLiteral("/my \"best\" tools $HOME `id` \\ 'x' ; a&b #1");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString program = folder + QStringLiteral("/名镜 prog");
    QFile script(program);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // Leaves the folder it was started in beside itself.
    script.write("#!/bin/sh\npwd > \"$0.ran\"\n");
    script.close();
    ASSERT_TRUE(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));

    // A desktop folder with a space and a backslash in its name, too.
    const QString desktopFolder = desktop() + QStringLiteral("/Desk top\\x");
    ASSERT_TRUE(QDir().mkpath(desktopFolder));
    shell.answers.desktopFolder = desktopFolder;
    createDesktopShortcut(nullptr, shell, program);
    ASSERT_EQ(messages.shown().size(), 1);

    const QString file = launcherPath(desktopFolder);
    EXPECT_EQ(readLauncher(file).path, desktopFolder);
    expectValid(file);

    GDesktopAppInfo* info = g_desktop_app_info_new_from_filename(QFile::encodeName(file).constData());
    ASSERT_NE(info, nullptr);
    GError* error = nullptr;
    const bool launched = g_app_info_launch(G_APP_INFO(info), nullptr, nullptr, &error);
    g_object_unref(info);
    ASSERT_TRUE(launched) << (error ? error->message : "");

    QFile ran(program + QStringLiteral(".ran"));
    QDeadlineTimer deadline(10000);
    while (!ran.exists() && !deadline.hasExpired())
        QThread::msleep(20);
    ASSERT_TRUE(ran.open(QIODevice::ReadOnly)) << "the program was not started";
    EXPECT_EQ(QString::fromUtf8(ran.readAll()).trimmed(), desktopFolder);
}

// A "%" would start a field code: it is written doubled. (GLib reads such a launcher only when
// it is started, and refuses to load it before; other desktops read it as the format says.)
TEST_F(DesktopShortcutTest, PercentSignInTheProgramPathIsNoFieldCode)
{
    const QString program = desktop() + QStringLiteral("/100% %f sure");
    QFile file(program);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString folder = desktop() + QStringLiteral("/Desktop");
    ASSERT_TRUE(QDir().mkpath(folder));

    ASSERT_TRUE(createShortcutFile(applicationTitle(), QStringLiteral("x"), program, folder));

    const QString launcher = launcherPath(folder);
    EXPECT_EQ(execArguments(readLauncher(launcher).exec), QStringList{program});
    expectValid(launcher);
}

TEST_F(DesktopShortcutTest, UnwritableDesktopShowsNothing)
{
    // A file where the desktop folder should be: nothing can be written into it.
    const QString notAFolder = desktop() + QStringLiteral("/desktop");
    QFile blocker(notAFolder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.write("not a folder");
    blocker.close();
    shell.answers.desktopFolder = notAFolder;

    createDesktopShortcut(nullptr, shell);

    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_EQ(desktopEntries(), QStringList{QStringLiteral("desktop")});
    EXPECT_TRUE(QFileInfo(notAFolder).isFile());
}

TEST_F(DesktopShortcutTest, MissingDesktopFolderShowsNothing)
{
    shell.answers.desktopFolder = desktop() + QStringLiteral("/absent");
    createDesktopShortcut(nullptr, shell);
    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_TRUE(desktopEntries().isEmpty());
}

TEST_F(DesktopShortcutTest, NoDesktopFolderWritesNothingAnywhere)
{
    // An empty folder must not become the root folder or the current one.
    const bool rootHadOne = QFileInfo::exists(launcherPath(QString()));
    const bool currentHadOne =
        QFileInfo::exists(QDir::current().filePath(applicationTitle() + QStringLiteral(".desktop")));
    shell.answers.desktopFolder.clear();

    createDesktopShortcut(nullptr, shell);

    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_EQ(QFileInfo::exists(launcherPath(QString())), rootHadOne);
    if (!rootHadOne)
        QFile::remove(launcherPath(QString()));
    EXPECT_EQ(QFileInfo::exists(QDir::current().filePath(applicationTitle() + QStringLiteral(".desktop"))),
              currentHadOne);
}

TEST_F(DesktopShortcutTest, ProgramNotFoundWritesAndShowsNothing)
{
    for (const QString& program : {desktop() + QStringLiteral("/no-such-program"), desktop(), QString()}) {
        createDesktopShortcut(nullptr, shell, program);
        EXPECT_TRUE(messages.shown().isEmpty()) << qPrintable(program);
        EXPECT_TRUE(desktopEntries().isEmpty()) << qPrintable(program);
    }
}

} // namespace
