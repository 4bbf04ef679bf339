/*
 * Checks what reaches a program when a file is opened with its default application or in a text
 * editor, or when a program is started by name, and where the desktop folder is found. Each test
 * sets up a FakeDesktop with just the programs it needs, runs one probe command and compares two
 * things: the answer the probe prints and the arguments the fake program recorded. Programs
 * installed as decoys must stay unused, and the file "x" must not appear.
 */
#include <glib.h>

#include "FakeDesktop.h"
#include "ProbeProcess.h"
#include "support/ByteFiles.h"

#include <QFile>

#include <sys/stat.h>

#include <gtest/gtest.h>

// Each launch runs in a probe process inside a fake desktop whose programs record the arguments
// they receive. Every name must arrive as exactly one argument, byte for byte, and nothing may be
// read by a shell: "$(touch x)" would leave a file "x" in the work folder.

namespace {

// Decodes a file URL to the raw bytes of its path, or to an empty array when GLib rejects the URL.
// GLib allocates the path, so it is copied and then freed; g_free accepts null.
QByteArray pathFromUrl(const QByteArray& url)
{
    gchar* path = g_filename_from_uri(url.constData(), nullptr, nullptr);
    QByteArray bytes = path ? QByteArray(path) : QByteArray();
    g_free(path);
    return bytes;
}

// Accepts 0x21 to 0x7e only, so spaces, control characters and bytes above ASCII must be
// percent-encoded. The cast matters where char is signed: a byte such as 0xe6 would otherwise
// compare as negative.
bool isPlainAscii(const QByteArray& text)
{
    for (const char c : text) {
        if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7f)
            return false;
    }
    return true;
}

// A desktop entry asking for URLs (%U) may still be given the path of a local file: GIO chooses.
// Either form must name exactly the file.
bool namesExactly(const QByteArray& argument, const QByteArray& path)
{
    if (argument == path)
        return true;
    return argument.startsWith("file:///") && isPlainAscii(argument) && pathFromUrl(argument) == path;
}

// Work files named after every awkward name, and a folder of such a name.
QByteArrayList makeWorkFiles(const FakeDesktop& desktop)
{
    QByteArrayList paths;
    for (const QByteArray& name : bytefiles::hostileNames()) {
        paths.append(desktop.workPath(name));
        bytefiles::write(paths.last(), "hello\n");
    }
    // The folder must stay last: the text editor tests drop it with removeLast.
    paths.append(desktop.workPath("folder $(touch x)"));
    ::mkdir(paths.last().constData(), 0755);
    return paths;
}

// The types the fake player is the default for: several that a work file may be taken for, and
// inode/directory for the folder.
const QStringList PlayerTypes{
    QStringLiteral("audio/mpeg"),
    QStringLiteral("text/plain"),
    QStringLiteral("application/octet-stream"),
    QStringLiteral("inode/directory"),
};

} // namespace

TEST(OpenWithDefaultApplication, HandsTheApplicationExactlyTheFile)
{
    FakeDesktop desktop;
    ASSERT_TRUE(desktop.isValid());
    desktop.addApplication(QStringLiteral("fake-player"), QStringLiteral("%U"), PlayerTypes);
    const QByteArrayList paths = makeWorkFiles(desktop);

    // One probe for each path. takeArguments removes the record it reads, so each round waits for
    // its own.
    for (const QByteArray& path : paths) {
        SCOPED_TRACE(path.toStdString());
        const ProbeResult result =
            runProbe(QStringLiteral("open"), {path}, desktop.environment(), desktop.workFolder());
        ASSERT_TRUE(result.finished);
        EXPECT_EQ(result.output, "true");
        const std::optional<QByteArrayList> arguments = desktop.takeArguments(QStringLiteral("fake-player"));
        ASSERT_TRUE(arguments.has_value());
        // Stops here on a wrong count, before at(0) is read.
        ASSERT_EQ(arguments->size(), 1);
        EXPECT_TRUE(namesExactly(arguments->at(0), path)) << arguments->at(0).toStdString();
    }
    // The work folder is the probe's current folder, so a shell that ran "touch x" for one of the
    // names would have left the file here.
    EXPECT_FALSE(bytefiles::exists(desktop.workPath("x")));
}

// No application is registered, so xdg-open, the one program on PATH, has to do the work.
TEST(OpenWithDefaultApplication, FallsBackToXdgOpen)
{
    FakeDesktop desktop;
    desktop.addProgram(QStringLiteral("xdg-open"));
    // The name starts with bytes that are not valid UTF-8, so a detour through text would lose
    // them.
    const QByteArray path = desktop.workPath("\xb8\xe8\xc7\xfa $(touch x).mp3");
    ASSERT_TRUE(bytefiles::write(path, "music"));

    const ProbeResult result =
        runProbe(QStringLiteral("open"), {path}, desktop.environment(), desktop.workFolder());

    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.output, "true");
    const std::optional<QByteArrayList> arguments = desktop.takeArguments(QStringLiteral("xdg-open"));
    ASSERT_TRUE(arguments.has_value());
    ASSERT_EQ(arguments->size(), 1);
    // Only the URL form passes here, unlike in namesExactly, and it must decode to the same bytes.
    EXPECT_TRUE(arguments->at(0).startsWith("file:///"));
    EXPECT_TRUE(isPlainAscii(arguments->at(0)));
    EXPECT_EQ(pathFromUrl(arguments->at(0)), path);
    EXPECT_FALSE(bytefiles::exists(desktop.workPath("x")));
}

// The fake PATH is empty and no application is registered, so the probe must report failure.
TEST(OpenWithDefaultApplication, AnswersFalseWhenNothingCanOpenTheFile)
{
    FakeDesktop desktop;
    const QByteArray path = desktop.workPath("a.mp3");
    ASSERT_TRUE(bytefiles::write(path, "music"));

    const ProbeResult result =
        runProbe(QStringLiteral("open"), {path}, desktop.environment(), desktop.workFolder());

    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.output, "false");
}

TEST(OpenInTextEditor, HandsTheTextApplicationThePathBytes)
{
    FakeDesktop desktop;
    desktop.addApplication(QStringLiteral("fake-editor"), QStringLiteral("%f"),
                           {QStringLiteral("text/plain")});
    // A decoy: an editor on PATH must not run while an application is registered for text.
    desktop.addProgram(QStringLiteral("gedit"));
    QByteArrayList paths = makeWorkFiles(desktop);
    paths.removeLast(); // the folder

    for (const QByteArray& path : paths) {
        SCOPED_TRACE(path.toStdString());
        const ProbeResult result =
            runProbe(QStringLiteral("text-editor"), {path}, desktop.environment(), desktop.workFolder());
        ASSERT_TRUE(result.finished);
        EXPECT_EQ(result.output, "true");
        // The path itself is expected, not a URL. A missing record fails the comparison too.
        EXPECT_EQ(desktop.takeArguments(QStringLiteral("fake-editor")), QByteArrayList{path});
    }
    EXPECT_FALSE(desktop.ran(QStringLiteral("gedit")));
    EXPECT_FALSE(bytefiles::exists(desktop.workPath("x")));
}

// kate is installed first and gedit still has to win, so the choice follows the launcher's own
// ranking and not the order of installation.
TEST(OpenInTextEditor, FallsBackToTheFirstEditorOnPath)
{
    FakeDesktop desktop;
    desktop.addProgram(QStringLiteral("kate"));
    desktop.addProgram(QStringLiteral("gedit"));
    QByteArrayList paths = makeWorkFiles(desktop);
    paths.removeLast(); // the folder

    for (const QByteArray& path : paths) {
        SCOPED_TRACE(path.toStdString());
        const ProbeResult result =
            runProbe(QStringLiteral("text-editor"), {path}, desktop.environment(), desktop.workFolder());
        ASSERT_TRUE(result.finished);
        EXPECT_EQ(result.output, "true");
        EXPECT_EQ(desktop.takeArguments(QStringLiteral("gedit")), QByteArrayList{path});
    }
    EXPECT_FALSE(desktop.ran(QStringLiteral("kate")));
    EXPECT_FALSE(bytefiles::exists(desktop.workPath("x")));
}

TEST(OpenInTextEditor, AnswersFalseWhenNoEditorIsFound)
{
    FakeDesktop desktop;
    desktop.addProgram(QStringLiteral("vi")); // not on the list of graphical editors
    const QByteArray path = desktop.workPath("a.txt");
    ASSERT_TRUE(bytefiles::write(path, "text"));

    const ProbeResult result =
        runProbe(QStringLiteral("text-editor"), {path}, desktop.environment(), desktop.workFolder());

    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.output, "false");
    EXPECT_FALSE(desktop.ran(QStringLiteral("vi")));
}

TEST(StartProgram, FindsTheProgramOnPathAndPassesEachArgumentAsItIs)
{
    FakeDesktop desktop;
    desktop.addProgram(QStringLiteral("sysinfo-tool"));
    // An option, a command substitution, a space and a multi-byte character: each must arrive as
    // one unchanged argument.
    const QByteArrayList arguments{"-r", "$(touch x)", "a b", "\xe6\xa3\xa0"};

    const ProbeResult started =
        runProbe(QStringLiteral("start-program"), QByteArrayList{"sysinfo-tool"} + arguments,
                 desktop.environment(), desktop.workFolder());
    // A name that is not on PATH must give "false" while the probe itself still finishes.
    const ProbeResult missing = runProbe(QStringLiteral("start-program"), {"no-such-tool"},
                                         desktop.environment(), desktop.workFolder());

    ASSERT_TRUE(started.finished);
    EXPECT_EQ(started.output, "true");
    EXPECT_EQ(desktop.takeArguments(QStringLiteral("sysinfo-tool")), arguments);
    EXPECT_FALSE(bytefiles::exists(desktop.workPath("x")));
    ASSERT_TRUE(missing.finished);
    EXPECT_EQ(missing.output, "false");
}

// The fake configuration holds no user-dirs.dirs, so the expected folder is Desktop below the fake
// HOME.
TEST(ServiceFolders, FollowTheXdgFolders)
{
    FakeDesktop desktop;

    const ProbeResult desktopFolder =
        runProbe(QStringLiteral("desktop-folder"), {}, desktop.environment(), desktop.workFolder());

    ASSERT_TRUE(desktopFolder.finished);
    EXPECT_EQ(QString::fromUtf8(desktopFolder.output), desktop.home() + QStringLiteral("/Desktop"));
}
