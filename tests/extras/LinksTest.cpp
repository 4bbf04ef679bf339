/*
 * Checks what the help menu items and the two status panels ask the desktop to open. Each click or
 * command runs against a RecordingShellServices, and its whole list of calls is compared with the
 * expected one, so a missing, extra or reordered call fails. The expected calls come from two
 * small helpers, one for web pages and one for files. The first panel needs real files, so its
 * fixture creates a temporary folder and reduces a click to the calls made and the messages shown.
 */
#include "base/FileSystem.h"
#include "engine/FileNameText.h"
#include "extras/HelpLinks.h"
#include "extras/MakerPages.h"
#include "extras/StatusPanelClicks.h"
#include "support/RecordedMessages.h"
#include "support/RecordingShellServices.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <functional>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using Call = RecordingShellServices::Call;

// The address passes through QUrl so that the expectation has the same spelling as a URL turned
// back into text.
Call webPage(const char* address)
{
    return Call{QStringLiteral("openWebPage"), {}, QUrl(QString::fromUtf8(address)).toString(), {}};
}

// The path is kept as bytes, because a file name on Linux need not be valid UTF-8.
Call openFile(const QByteArray& path)
{
    return Call{QStringLiteral("openWithDefaultApplication"), {path}, {}, {}};
}

TEST(HelpLinks, EachMenuItemOpensItsPagesInOrder)
{
    struct Case
    {
        const char* item;
        std::function<void(ShellServices&)> command;
        std::vector<Call> calls;
    };
    // Two items share the product page and therefore expect the same call; only the maker's item
    // opens two pages, and their order counts.
    const Case cases[] = {
        {"最新版本", helplinks::openLatestVersion, {webPage(makerpages::ProductPage)}},
        {"使用方法", helplinks::openUsage, {webPage(makerpages::ProductPage)}},
        {"棠岚软件",
         helplinks::openMakerSites,
         {webPage(makerpages::MakerHomePage), webPage(makerpages::SecondMakerSite)}},
        {"定制软件", helplinks::openCustomSoftware, {webPage(makerpages::CustomSoftwarePage)}},
    };
    for (const Case& c : cases) {
        RecordingShellServices shell;
        c.command(shell);
        EXPECT_EQ(shell.calls(), c.calls) << c.item;
    }
}

TEST(HelpLinks, TheFourAddressesAreDistinctWebPages)
{
    const QStringList addresses = {
        QString::fromUtf8(makerpages::CustomSoftwarePage), QString::fromUtf8(makerpages::ProductPage),
        QString::fromUtf8(makerpages::MakerHomePage), QString::fromUtf8(makerpages::SecondMakerSite)};
    // A set drops duplicates, so a size of 4 proves that no two addresses are equal.
    EXPECT_EQ(QSet<QString>(addresses.begin(), addresses.end()).size(), 4);
    for (const QString& address : addresses) {
        // Strict mode makes a malformed address invalid, where the default mode would try to
        // repair it.
        const QUrl url(address, QUrl::StrictMode);
        EXPECT_TRUE(url.isValid()) << qPrintable(address);
        EXPECT_EQ(url.scheme(), QStringLiteral("https"));
    }
}

TEST(StatusPanels, SecondPanelOpensTheMakersHomePage)
{
    RecordingShellServices shell;
    statuspanels::secondPanelClicked(shell);
    EXPECT_EQ(shell.calls(), std::vector<Call>{webPage(makerpages::MakerHomePage)});
}

class FirstPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        ASSERT_TRUE(QDir(root()).mkpath(QStringLiteral("sub folder")));
        QFile file(path(QStringLiteral("a b.mp3")));
        // Opening for writing is enough to create the file; it stays empty, since only its
        // existence matters.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QString root() const { return m_folder.path(); }
    QString path(const QString& name) const { return root() + u'/' + name; }

    // What a click on the first panel did: the shell calls and the messages.
    struct Outcome
    {
        std::vector<Call> calls;
        QStringList messages;
    };
    // New recorders for each click keep the outcomes apart. Kind and caption are checked here for
    // any message, so the tests compare only its text.
    Outcome click(const statuspanels::FirstPanelText& shown)
    {
        RecordingShellServices shell;
        RecordedMessages messages;
        statuspanels::firstPanelClicked(nullptr, shell, m_files, shown);
        Outcome outcome{shell.calls(), {}};
        for (const MessageBox::Shown& message : messages.shown()) {
            EXPECT_EQ(message.kind, MessageKind::Error);
            EXPECT_EQ(message.caption, QStringLiteral("棠岚名镜"));
            outcome.messages.append(message.text);
        }
        return outcome;
    }

    PosixFileSystem m_files;

private:
    QTemporaryDir m_folder;
};

TEST_F(FirstPanelTest, TextRules)
{
    const QString existing = path(QStringLiteral("a b.mp3"));
    const QStringList missing = {QStringLiteral("此文件不存在！")};
    struct Case
    {
        const char* what;
        QString text;
        std::vector<Call> calls;
        QStringList messages;
    };
    // The first character decides: a text starting with "/" is taken as a path and gives the error
    // when no regular file is there, while other texts do nothing at all. So the existing path
    // with a blank added behind it gives the message, but with a blank in front it is silently
    // ignored.
    const Case cases[] = {
        {"an existing file opens, its path unchanged", existing, {openFile(existing.toUtf8())}, {}},
        {"a deleted file", path(QStringLiteral("gone.mp3")), {}, missing},
        {"a folder counts as a missing file", path(QStringLiteral("sub folder")), {}, missing},
        {"the root folder", QStringLiteral("/"), {}, missing},
        {"no trimming: a trailing blank is part of the path", existing + u' ', {}, missing},
        {"no trimming: a leading blank makes no path", u' ' + existing, {}, {}},
        {"empty panel", QString(), {}, {}},
        {"walk progress", QStringLiteral("搜索目录：") + path(QStringLiteral("sub folder")), {}, {}},
        {"name progress", QStringLiteral("正在查找：a b"), {}, {}},
        {"size progress", QStringLiteral("正在处理：a b"), {}, {}},
        {"end of a run", QStringLiteral("搜索完成。耗时：3秒"), {}, {}},
        {"a relative path", QStringLiteral("a b.mp3"), {}, {}},
        {"a drive path", QStringLiteral("C:\\music\\a b.mp3"), {}, {}},
        {"a network path", QStringLiteral("\\\\server\\share\\a b.mp3"), {}, {}},
        {"a network URL", QStringLiteral("smb://server/share/a b.mp3"), {}, {}},
    };
    for (const Case& c : cases) {
        // The empty second member means that no file name bytes come with the text, so the text
        // itself has to serve as the path.
        const Outcome outcome = click({c.text, {}, false});
        EXPECT_EQ(outcome.calls, c.calls) << c.what;
        EXPECT_EQ(outcome.messages, c.messages) << c.what;
    }
}

TEST_F(FirstPanelTest, GroupHeaderLabelNamesNoFile)
{
    // A header's label is "/" and the group's name; even when a file of that path exists, the
    // label is no path of a file.
    const Outcome outcome = click({path(QStringLiteral("a b.mp3")), {}, true});
    // The same text without the header flag opens the file in TextRules, so the flag alone makes
    // the difference here.
    EXPECT_TRUE(outcome.calls.empty());
    EXPECT_TRUE(outcome.messages.isEmpty());
}

TEST_F(FirstPanelTest, RowFileThatIsNotUtf8OpensExactlyThatFile)
{
    // "音乐.mp3" in GBK bytes, as from an archive made on Chinese Windows.
    const QByteArray name = QByteArray("\xd2\xf4\xc0\xd6.mp3");
    // Joined as bytes, because a trip through QString would not preserve the name: 0xd2 opens a
    // two-byte UTF-8 sequence, but 0xf4 cannot continue it.
    const QByteArray bytes = QFile::encodeName(root()) + '/' + name;
    // The system call takes the bytes as they are, with no conversion from QString in between.
    const int fd = ::open(bytes.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
    const QString shownText = decodeFileName(bytes).text;

    Outcome outcome = click({shownText, bytes});
    // The call must carry the row's bytes; encoding the shown text again would not be sure to give
    // this name.
    EXPECT_EQ(outcome.calls, std::vector<Call>{openFile(bytes)});
    EXPECT_TRUE(outcome.messages.isEmpty());

    // The row's file deleted meanwhile.
    ASSERT_EQ(::unlink(bytes.constData()), 0);
    // The same row is clicked again, which shows that existence is checked at the time of the
    // click.
    outcome = click({shownText, bytes});
    EXPECT_TRUE(outcome.calls.empty());
    EXPECT_EQ(outcome.messages, QStringList{QStringLiteral("此文件不存在！")});
}

} // namespace
