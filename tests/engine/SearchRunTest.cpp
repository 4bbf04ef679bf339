#include "base/FileSystem.h"
#include "support/RecordingRunHost.h"
#include "support/TempTree.h"

#include <gtest/gtest.h>

TEST(SearchRun, ValidationRefusesInOrder)
{
    TempTree tree;
    const QString formatHelp =
        QStringLiteral("请设置需要搜索文件的扩展名！\n[格式写法：*.*或者*.mp3或者*.ape;*.flc]");
    const struct
    {
        QString root;
        QString patterns;
        QString message; // empty: accepted
    } cases[] = {
        {QString(), QString(), QStringLiteral("请指定搜索目录！")},
        {QString(), QStringLiteral("*.mp3"), QStringLiteral("请指定搜索目录！")},
        {tree.root(), QString(), formatHelp},
        {tree.root(), QStringLiteral("mp3"), formatHelp},
        {QStringLiteral("/no/such/folder"), QStringLiteral("mp3"), formatHelp},
        {QStringLiteral("/no/such/folder"), QStringLiteral("*.mp3"),
         QStringLiteral("文件夹不存在！ 请重新指定文件夹！")},
        {QStringLiteral("   "), QStringLiteral("*.mp3"), QStringLiteral("文件夹不存在！ 请重新指定文件夹！")},
        {tree.root() + QStringLiteral("/x\u0000"), QStringLiteral("*.mp3"),
         QStringLiteral("文件夹不存在！ 请重新指定文件夹！")},
        {tree.root(), QStringLiteral("列表全部类型"), QString()},
        {tree.root(), QStringLiteral("*.mp3 "), QString()},
        {tree.root(), QStringLiteral("abc*.mp3"), QString()},
    };
    for (const auto& c : cases) {
        RunState state;
        RecordingRunHost host(state);
        host.root = c.root;
        host.patterns = c.patterns;
        host.modeIndex = -1;
        PosixFileSystem fs;
        const RunSummary summary = performSearchRun(state, host, fs);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(summary.started) << c.root.toStdString() << " | " << c.patterns.toStdString();
            continue;
        }
        EXPECT_FALSE(summary.started);
        ASSERT_EQ(host.messages.size(), 1);
        EXPECT_EQ(host.messages[0], c.message);
        EXPECT_EQ(host.messageKinds[0], MessageKind::Error);
        EXPECT_FALSE(host.started);
        EXPECT_FALSE(state.folderCacheValid);
    }
}

TEST(SearchRun, AllListedPatternsWithAnEmptyListAddsStarDotStar)
{
    TempTree tree;
    tree.file("README");
    tree.file("a.mp3");
    RunState state;
    RecordingRunHost host(state);
    host.root = tree.root();
    host.patterns = QStringLiteral("列表全部类型");
    host.history = {QStringLiteral("列表全部类型")};
    host.modeIndex = -1;
    PosixFileSystem fs;
    performSearchRun(state, host, fs);
    EXPECT_EQ(host.history, QStringList({"列表全部类型", "*.*"}));
    EXPECT_EQ(state.extensionFilter, QStringLiteral("*.*"));
    EXPECT_EQ(host.baseNames(), QStringList({"a", "README"}));
}

TEST(SearchRun, AllListedPatternsTakesTheListTheRunStartedWith)
{
    TempTree tree;
    tree.file("a.mp3");
    tree.file("b.ape");
    tree.file("c.wav");
    RunState state;
    RecordingRunHost host(state);
    host.root = tree.root();
    host.patterns = QStringLiteral("列表全部类型");
    host.history = {QStringLiteral("*.APE"), QStringLiteral("*.wav; *.ape")};
    host.modeIndex = -1;
    const RunOptions options = host.options();
    // The list as it stands later is not read again.
    host.onYield = [&](int) {
        host.history = {QStringLiteral("*.mp3")};
    };
    PosixFileSystem fs;
    performSearchRun(state, options, host, fs);
    EXPECT_EQ(state.extensionFilter, QStringLiteral("*.APE;*.wav"));
    EXPECT_EQ(host.baseNames(), QStringList({"b", "c"}));
}

TEST(SearchRun, EndsWithTheElapsedTimeAndTheCompletionMessage)
{
    TempTree tree;
    RunState state;
    RecordingRunHost host(state);
    host.root = tree.root();
    PosixFileSystem fs;
    const RunSummary summary = performSearchRun(state, host, fs);
    EXPECT_TRUE(host.started);
    EXPECT_TRUE(host.finished);
    EXPECT_EQ(host.entries->size(), 0u);
    EXPECT_EQ(host.similar->size(), 0u);
    EXPECT_EQ(host.statuses.last(), QStringLiteral("搜索完成。耗时：0秒"));
    EXPECT_EQ(host.progress, 0);
    EXPECT_EQ(host.messages.last(), QStringLiteral("搜索完成！\n搜索目录：1个，耗时：0秒"));
    EXPECT_EQ(host.messageKinds.back(), MessageKind::Information);
    EXPECT_EQ(summary.folderCount, 1);
    EXPECT_FALSE(summary.stopped);
    EXPECT_TRUE(state.folderCacheValid);
    EXPECT_EQ(state.cachedRoot, tree.root());
}

TEST(SearchRun, AnalysisOptionsAreReadAfterTheWalk)
{
    TempTree tree;
    tree.file("a/abc.mp3", 100);
    tree.file("b/abc.mp3", 100);
    RunState state;
    RecordingRunHost host(state);
    host.root = tree.root();
    host.modeIndex = -1;
    host.sameSize = false;
    // Changed during the walk's yields, as a user may tick the box while the run walks.
    host.onYield = [&](int n) {
        if (n == 2) {
            host.sameSize = true;
            host.modeIndex = 0;
        }
    };
    PosixFileSystem fs;
    performSearchRun(state, host, fs);
    ASSERT_TRUE(host.similar);
    // A size group (header + 2) then a name group (header + 1).
    ASSERT_EQ(host.similar->size(), 5u);
    EXPECT_EQ((*host.similar)[0].kind, SimilarRecord::Kind::SizeHeader);
    EXPECT_EQ((*host.similar)[3].kind, SimilarRecord::Kind::NameHeader);
}

TEST(SearchRun, StopDuringTheAnalysisKeepsTheGroupsSoFarAndWalksNextTime)
{
    TempTree tree;
    for (const char* name : {"abc.mp3", "abcd.mp3", "xyz.mp3", "xyzw.mp3"})
        tree.file(QString::fromUtf8(name));
    RunState state;
    RecordingRunHost host(state);
    host.root = tree.root();
    PosixFileSystem fs;
    performSearchRun(state, host, fs);
    ASSERT_EQ(host.similar->size(), 4u); // abc with abcd, xyz with xyzw

    // Stop at the yield after the first group search.
    host.onYield = [&](int) {
        if (host.statuses.last().startsWith(QStringLiteral("正在查找：")))
            state.requestStop();
    };
    performSearchRun(state, host, fs);
    EXPECT_EQ(host.entries->size(), 4u);
    EXPECT_EQ(host.similar->size(), 2u);
    EXPECT_FALSE(state.folderCacheValid);
}
