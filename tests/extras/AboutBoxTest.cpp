/*
 * Checks the About box as a user meets it: its texts, its layout, the ways to close it and what
 * its system information button does. The tests build the box on a RecordingShellServices, whose
 * list of calls shows what the box asked for, and find labels and buttons by object name, so those
 * names are part of what is tested. Where messages matter, a RecordedMessages stands beside it to
 * collect them. The system information cases also replace PATH, so that the outcome does not
 * depend on the programs installed on the machine. The last test leaves the box aside and checks
 * the operating system text by itself.
 */
#include "extras/AboutBox.h"
#include "Version.h"
#include "extras/SystemInformationTool.h"
#include "extras/WindowsVersionText.h"
#include "support/RecordedMessages.h"
#include "support/RecordingShellServices.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// An absent label gives a text such as "<no titleLabel>", so the comparison fails with the missing
// name in its message instead of dereferencing null.
QString labelText(const QDialog& box, const char* name)
{
    const auto* label = box.findChild<QLabel*>(QString::fromUtf8(name));
    return label ? label->text() : QStringLiteral("<no %1>").arg(QString::fromUtf8(name));
}

TEST(AboutBox, Texts)
{
    RecordingShellServices shell;
    AboutBox box(shell, QStringLiteral("Debian GNU/Linux 12 (bookworm) [Kernel: 6.1.0]"));

    EXPECT_EQ(box.windowTitle(), QStringLiteral("关于 棠岚名镜"));
    EXPECT_EQ(labelText(box, "titleLabel"), QStringLiteral("棠岚名镜"));
    EXPECT_EQ(labelText(box, "versionLabel"), QStringLiteral("版本 ") + QString::fromUtf8(MINGJING_VERSION));
    // The comparison above would also hold for an empty version constant, since both sides carry
    // it; this one demands three numbers, as in 1.2.3.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^版本 \\d+\\.\\d+\\.\\d+$"))
                    .match(labelText(box, "versionLabel"))
                    .hasMatch());
    EXPECT_TRUE(labelText(box, "descriptionLabel").startsWith(QStringLiteral("软件制作：棠岚软件 ")));
    EXPECT_EQ(labelText(box, "addressLabel"), QStringLiteral("网址：https://www.example.com/"));
    EXPECT_EQ(labelText(box, "systemLabel"),
              QStringLiteral("本机操作系统：Debian GNU/Linux 12 (bookworm) [Kernel: 6.1.0]"));
    EXPECT_EQ(labelText(box, "disclaimerLabel"), QStringLiteral("欢迎您定制软件。"));
    EXPECT_EQ(box.findChild<QPushButton*>(QStringLiteral("okButton"))->text(), QStringLiteral("确定"));
    EXPECT_EQ(box.findChild<QPushButton*>(QStringLiteral("systemInfoButton"))->text(),
              QStringLiteral("系统信息(&S)..."));
    EXPECT_TRUE(box.isModal());
}

TEST(AboutBox, EveryControlLiesWithinTheBox)
{
    RecordingShellServices shell;
    // A long name of the operating system is cut at the box's edge.
    AboutBox box(shell,
                 QStringLiteral("Some GNU/Linux distribution with a very long name 2025.1 LTS [Kernel: "
                                "6.12.0-1-amd64-preempt-rt-with-a-long-local-version]"));
    box.show();
    // rect() starts at 0,0, the coordinate system in which the box's direct children have their
    // geometry.
    const QRect inside = box.rect();
    for (const QWidget* child : box.findChildren<QWidget*>()) {
        // A window's geometry is in screen coordinates, so it cannot be compared with the box's
        // rectangle.
        if (child->isWindow())
            continue;
        EXPECT_TRUE(inside.contains(child->geometry())) << qPrintable(child->objectName());
    }
    const QRect ok = box.findChild<QPushButton*>(QStringLiteral("okButton"))->geometry();
    const QRect sysInfo = box.findChild<QPushButton*>(QStringLiteral("systemInfoButton"))->geometry();
    // Lying inside the box does not rule out that the two buttons cover each other.
    EXPECT_FALSE(ok.intersects(sysInfo));
}

TEST(AboutBox, EscEnterAndOkCloseIt)
{
    struct Case
    {
        const char* how;
        std::function<void(AboutBox&)> close;
    };
    const Case cases[] = {
        {"Esc",
         [](AboutBox& box) {
             QTest::keyClick(&box, Qt::Key_Escape);
         }},
        {"Enter",
         [](AboutBox& box) {
             QTest::keyClick(&box, Qt::Key_Return);
         }},
        {"确定",
         [](AboutBox& box) {
             box.findChild<QPushButton*>(QStringLiteral("okButton"))->click();
         }},
    };
    for (const Case& c : cases) {
        // Fresh recorders and a fresh box for each way of closing, so that no call or message
        // carries over.
        RecordingShellServices shell;
        RecordedMessages messages;
        AboutBox box(shell, QStringLiteral("Linux"));
        box.show();
        // Without this wait, a box that never came up would pass the check below that it is
        // hidden.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box)) << c.how;
        c.close(box);
        EXPECT_FALSE(box.isVisible()) << c.how;
        EXPECT_TRUE(shell.calls().empty()) << c.how; // Enter must not start the information tool
        EXPECT_TRUE(messages.shown().isEmpty()) << c.how;
    }
}

// PATH set to a folder of stand-in programs for as long as this lives.
class ProgramsOnPath
{
public:
    explicit ProgramsOnPath(const QStringList& programs) : m_previous(qgetenv("PATH"))
    {
        for (const QString& program : programs) {
            QFile file(m_folder.filePath(program));
            file.open(QIODevice::WriteOnly);
            file.write("#!/bin/sh\n");
            file.close();
            // A PATH search passes over files that lack the execute permission.
            file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
        }
        // PATH is replaced, not extended, so real programs of the machine stay out of reach; an
        // empty list leaves an empty folder and thus nothing to find.
        qputenv("PATH", QFile::encodeName(m_folder.path()));
    }
    // This body runs before the members are destroyed, so PATH is restored before the temporary
    // folder is removed.
    ~ProgramsOnPath() { qputenv("PATH", m_previous); }

private:
    QTemporaryDir m_folder;
    QByteArray m_previous;
};

TEST(AboutBox, SystemInformationStartsTheFirstKnownProgramOnPath)
{
    using Call = RecordingShellServices::Call;
    struct Case
    {
        const char* what;
        QStringList onPath;
        // Has no effect where no known program is found, as then nothing is started.
        bool starts; // the answer of startProgram
        std::vector<Call> calls;
        QStringList messages;
    };
    const QStringList unavailable = {QStringLiteral("此时系统信息不可用")};
    // The order of preference is the box's own: hardinfo comes before kinfocenter although the
    // case names it last, and kinfocenter before cpu-x. The message appears both when nothing is
    // found and when the chosen program fails to start.
    const Case cases[] = {
        {"none installed", {}, true, {}, unavailable},
        {"unknown programs only", {QStringLiteral("neofetch"), QStringLiteral("top")}, true, {}, unavailable},
        {"the first of the list wins",
         {QStringLiteral("cpu-x"), QStringLiteral("kinfocenter"), QStringLiteral("hardinfo")},
         true,
         {Call{QStringLiteral("startProgram"), {}, QStringLiteral("hardinfo"), {}}},
         {}},
        {"GNOME's settings open on their information page",
         {QStringLiteral("gnome-control-center")},
         true,
         {Call{QStringLiteral("startProgram"),
               {},
               QStringLiteral("gnome-control-center"),
               {QStringLiteral("info-overview")}}},
         {}},
        {"a program that does not start is not followed by the next",
         {QStringLiteral("kinfocenter"), QStringLiteral("cpu-x")},
         false,
         {Call{QStringLiteral("startProgram"), {}, QStringLiteral("kinfocenter"), {}}},
         unavailable},
    };
    for (const Case& c : cases) {
        // Has to live until after the click, as the search depends on PATH at that time.
        ProgramsOnPath path(c.onPath);
        RecordingShellServices shell;
        shell.answers.startProgram = c.starts;
        RecordedMessages messages;
        AboutBox box(shell, QStringLiteral("Linux"));
        box.findChild<QPushButton*>(QStringLiteral("systemInfoButton"))->click();

        EXPECT_EQ(shell.calls(), c.calls) << c.what;
        QStringList texts;
        for (const MessageBox::Shown& shown : messages.shown()) {
            texts.append(shown.text);
            EXPECT_EQ(shown.kind, MessageKind::Plain) << c.what;
            EXPECT_EQ(shown.caption, QStringLiteral("棠岚名镜")) << c.what;
        }
        // Compared even when no message is expected, so a stray one after a successful start fails
        // the case.
        EXPECT_EQ(texts, c.messages) << c.what;
    }
}

TEST(AboutBox, OperatingSystemTextNamesTheSystemAndItsKernel)
{
    const QString text = readWindowsVersionText();
    EXPECT_TRUE(text.startsWith(QSysInfo::prettyProductName())) << qPrintable(text);
    EXPECT_TRUE(text.contains(QSysInfo::kernelVersion())) << qPrintable(text);
}

} // namespace
