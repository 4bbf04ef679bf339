/*
 * Turns the core's results, such as refusals, walk status, run summaries and content marks, into
 * the sentences and labels the window shows. The functions keep no state and look their text up at
 * each call, so a text follows the language in force at that moment and one fetched earlier has to
 * be fetched again after a switch. The Chinese literals are the lookup keys as well as the Chinese
 * wording: changing one detaches it from its translation until the catalogue is updated. Larger
 * texts are composed from smaller ones here, for example the completion texts from the duration.
 */
#include "WindowTexts.h"

#include "base/ElapsedParts.h"
#include "base/FileSystem.h"

#include <QCoreApplication>

namespace windowtexts {

QString refusal(RunRefusal refusal)
{
    switch (refusal) {
    case RunRefusal::NoRoot:
        return QCoreApplication::translate("WindowTexts", "请指定搜索目录！");
    case RunRefusal::NoPatterns:
        return QCoreApplication::translate(
            "WindowTexts", "请设置需要搜索文件的扩展名！\n[格式写法：*.*或者*.mp3或者*.ape;*.flc]");
    case RunRefusal::MissingRoot:
        // Leaves the switch for the return below it, which also gives the function a result for a
        // value outside the enumeration.
        break;
    }
    return QCoreApplication::translate("WindowTexts", "文件夹不存在！ 请重新指定文件夹！");
}

// The separator is translated too, because the full-width colon belongs to Chinese typography. The
// path is joined with + and not passed through arg, so a "%1" in a file name stays as it is.
QString unreadable(const QString& path, int error)
{
    return path + QCoreApplication::translate("WindowTexts", "：") + describeError(error);
}

// Leading zero units are dropped, but zeros after the first unit shown are kept: parts of 0, 0, 42
// give "42秒", while 1, 0, 5 give "1小时0分钟5秒".
QString elapsed(qint64 seconds)
{
    const ElapsedParts parts = elapsedParts(seconds);
    if (parts.hours == 0 && parts.minutes == 0)
        return QCoreApplication::translate("WindowTexts", "%1秒").arg(parts.seconds);
    if (parts.hours == 0)
        return QCoreApplication::translate("WindowTexts", "%1分钟%2秒").arg(parts.minutes).arg(parts.seconds);
    return QCoreApplication::translate("WindowTexts", "%1小时%2分钟%3秒")
        .arg(parts.hours)
        .arg(parts.minutes)
        .arg(parts.seconds);
}

// Only the searching state gets the label; for any other status the bare folder path is the whole
// text.
QString folderStatus(WalkStatus status, const QString& folder)
{
    return status == WalkStatus::Searching ? QCoreApplication::translate("WindowTexts", "搜索目录：") + folder
                                           : folder;
}

// Every activity other than Finding reads as processing, including one added to the enumeration
// later.
QString nameStatusPrefix(NameActivity activity)
{
    return activity == NameActivity::Finding ? QCoreApplication::translate("WindowTexts", "正在查找：")
                                             : QCoreApplication::translate("WindowTexts", "正在处理：");
}

QString completionStatus(const RunSummary& summary)
{
    return QCoreApplication::translate("WindowTexts", "搜索完成。耗时：") + elapsed(summary.elapsedSeconds);
}

// Same duration wording as the status line, since both call elapsed; this one adds the folder
// count and a line break for the message box.
QString completionMessage(const RunSummary& summary)
{
    return QCoreApplication::translate("WindowTexts", "搜索完成！\n搜索目录：%1个，耗时：%2")
        .arg(summary.folderCount)
        .arg(elapsed(summary.elapsedSeconds));
}

QString everyListedPatternWord()
{
    return QCoreApplication::translate("WindowTexts", "列表全部类型");
}

QString genericFileType()
{
    return QCoreApplication::translate("WindowTexts", "文件");
}

QString missingAudioMark()
{
    return QCoreApplication::translate("WindowTexts", "【不存在】");
}

QString sizeHeaderPrefix()
{
    return QCoreApplication::translate("WindowTexts", "文件大小：");
}

// Each title stands for the column at its position, so the order here has to match the order in
// which a row's fields are written.
QStringList csvColumns()
{
    return {QCoreApplication::translate("WindowTexts", "完整路径"),
            QCoreApplication::translate("WindowTexts", "文件名"),
            QCoreApplication::translate("WindowTexts", "扩展名"),
            QCoreApplication::translate("WindowTexts", "大小(KB)"),
            QCoreApplication::translate("WindowTexts", "文件夹"),
            QCoreApplication::translate("WindowTexts", "组标题")};
}

QString csvGroupHeaderMark()
{
    return QCoreApplication::translate("WindowTexts", "是");
}

QString protectedFoldersTitle()
{
    return QCoreApplication::translate("WindowTexts", "受保护的文件夹");
}

QString addProtectedFolder()
{
    return QCoreApplication::translate("WindowTexts", "添加…");
}

QString removeProtectedFolder()
{
    return QCoreApplication::translate("WindowTexts", "移除");
}

QString closeProtectedFolders()
{
    return QCoreApplication::translate("WindowTexts", "关闭");
}

QString chooseProtectedFolder()
{
    return QCoreApplication::translate("WindowTexts", "请选择要保护的文件夹:");
}

QString protectedMark()
{
    return QCoreApplication::translate("WindowTexts", "受保护");
}

// Takes its wording from protectedMark, so the status line and the mark can't drift apart.
QString protectedRowStatus(const QString& path)
{
    return path + QStringLiteral("    ") + protectedMark();
}

// The count is passed to translate and not to arg: it selects the plural form in languages that
// have one and replaces %n. The other texts with %n here work the same way.
QString protectedFilesNotDeleted(int count)
{
    return QCoreApplication::translate("WindowTexts", "%n 个受保护的文件不会删除。", nullptr, count);
}

QString onlyProtectedFilesSelected()
{
    return QCoreApplication::translate("WindowTexts", "选中的文件都受保护，没有删除。");
}

QString protectedFileNotRenamed()
{
    return QCoreApplication::translate("WindowTexts", "文件受保护，没有修改文件名。");
}

QString groupsLosingEveryFile(int groups)
{
    return QCoreApplication::translate("WindowTexts", "有 %n 组的文件将全部删除，确定吗？", nullptr, groups);
}

QString compareContentOption()
{
    return QCoreApplication::translate("WindowTexts", "比较内容");
}

QString contentColumnTitle()
{
    return QCoreApplication::translate("WindowTexts", "内容");
}

// Only identical members carry a number, that of their set, so members of the same set can be
// recognised: set 2 gives "相同2".
QString contentMark(const ContentMark& mark)
{
    switch (mark.state) {
    case ContentMark::State::Identical:
        return QCoreApplication::translate("WindowTexts", "相同%1").arg(mark.set);
    case ContentMark::State::Unique:
        return QCoreApplication::translate("WindowTexts", "唯一");
    case ContentMark::State::Unreadable:
        return QCoreApplication::translate("WindowTexts", "无法读取");
    case ContentMark::State::NotCompared:
        break;
    }
    // A member that was not compared gets an empty mark, not a word of its own.
    return {};
}

QString stopAskingThisSearch()
{
    return QCoreApplication::translate("WindowTexts", "本次搜索不再提示");
}

QString gatheredUnreadable(int count)
{
    return QCoreApplication::translate("WindowTexts", "本次搜索还有%n个目录或文件无法读取：", nullptr, count);
}

// Looks the object name up by exact, case-sensitive comparison. A control that is renamed, or
// added without a row in the table, gets an empty name, and nothing reports it.
QString accessibleName(QStringView objectName)
{
    struct Name
    {
        // UTF-16, so it compares with the QStringView without a conversion; the name beside it is
        // a narrow string because translate takes its key in that form.
        const char16_t* object;
        const char* name;
    };
    // QT_TRANSLATE_NOOP only marks the literals for lupdate and leaves them untranslated. The
    // table is a compile-time constant shared by all calls, so the actual lookup has to wait until
    // a row is returned.
    static constexpr Name names[] = {
        {u"rootBox", QT_TRANSLATE_NOOP("WindowTexts", "搜索目录")},
        {u"browseButton", QT_TRANSLATE_NOOP("WindowTexts", "指定目录")},
        {u"startButton", QT_TRANSLATE_NOOP("WindowTexts", "开始或停止搜索")},
        {u"patternBox", QT_TRANSLATE_NOOP("WindowTexts", "搜索文件扩展名")},
        {u"clearHistoryButton", QT_TRANSLATE_NOOP("WindowTexts", "清空扩展名列表")},
        {u"extensionRuleBox", QT_TRANSLATE_NOOP("WindowTexts", "相似文件的扩展名")},
        {u"sameSizeCheck", QT_TRANSLATE_NOOP("WindowTexts", "列出文件大小相同项")},
        {u"contentCheck", QT_TRANSLATE_NOOP("WindowTexts", "比较内容")},
        {u"foldVariantsCheck", QT_TRANSLATE_NOOP("WindowTexts", "繁简视为相同")},
        {u"foldWidthCheck", QT_TRANSLATE_NOOP("WindowTexts", "全角半角视为相同")},
        {u"nameModeBox", QT_TRANSLATE_NOOP("WindowTexts", "文件名处理")},
        {u"minLengthBox", QT_TRANSLATE_NOOP("WindowTexts", "文件名字数大于")},
        {u"progressBar", QT_TRANSLATE_NOOP("WindowTexts", "搜索进度")},
        {u"resultTabs", QT_TRANSLATE_NOOP("WindowTexts", "结果列表")},
        {u"keywordBox", QT_TRANSLATE_NOOP("WindowTexts", "列表内二次查找的关键词")},
        {u"findFirstButton", QT_TRANSLATE_NOOP("WindowTexts", "查找第一个")},
        {u"findNextButton", QT_TRANSLATE_NOOP("WindowTexts", "查找下一个")},
        {u"findToListButton", QT_TRANSLATE_NOOP("WindowTexts", "查找到列表")},
        {u"allFilesList", QT_TRANSLATE_NOOP("WindowTexts", "全部文件列表")},
        {u"similarFilesList", QT_TRANSLATE_NOOP("WindowTexts", "相似文件列表")},
        {u"foundFilesList", QT_TRANSLATE_NOOP("WindowTexts", "查找到的文件列表")},
        {u"statusPanel", QT_TRANSLATE_NOOP("WindowTexts", "状态")},
        {u"protectedFoldersList", QT_TRANSLATE_NOOP("WindowTexts", "受保护的文件夹")},
        {u"addProtectedFolderButton", QT_TRANSLATE_NOOP("WindowTexts", "添加受保护的文件夹")},
        {u"removeProtectedFolderButton", QT_TRANSLATE_NOOP("WindowTexts", "移除受保护的文件夹")},
        {u"closeProtectedFoldersButton", QT_TRANSLATE_NOOP("WindowTexts", "关闭")},
    };
    for (const Name& name : names) {
        if (objectName == QStringView(name.object))
            return QCoreApplication::translate("WindowTexts", name.name);
    }
    return {};
}

// An unreadable member with error code 0 had no system error to describe; it is reported as
// changed while it was being read.
QString contentMarkTip(const ContentMark& mark)
{
    if (mark.state != ContentMark::State::Unreadable)
        return {};
    return mark.error != 0 ? describeError(mark.error)
                           : QCoreApplication::translate("WindowTexts", "文件在读取时被修改");
}

// With 52428800 of 104857600 bytes read in 2000 ms, the text shows 50.0 MB of 100.0 MB at 25.0 MB
// per second. The rate is the average since the start, not the current speed.
QString contentProgress(const ContentProgress& progress)
{
    constexpr double mebibyte = 1024.0 * 1024.0;
    const double seconds = progress.elapsedMilliseconds / 1000.0;
    // The first report can come before a millisecond has passed; without the test the division by
    // zero would show as "inf" or "nan".
    const double rate = seconds > 0 ? progress.bytesRead / mebibyte / seconds : 0.0;
    // Format 'f' with one decimal keeps large values out of exponent notation and the width of the
    // line fairly steady.
    return QCoreApplication::translate("WindowTexts", "正在比较内容：已读 %1 MB / 共 %2 MB（%3 MB/秒）")
        .arg(progress.bytesRead / mebibyte, 0, 'f', 1)
        .arg(progress.bytesTotal / mebibyte, 0, 'f', 1)
        .arg(rate, 0, 'f', 1);
}

QString contentCacheReset(const ContentCacheReset& reset)
{
    // The clause brings its own leading comma, so when nothing was moved the sentence closes up
    // without a gap.
    const QString where = reset.movedTo.isEmpty()
                              ? QString()
                              : QCoreApplication::translate("WindowTexts", "，已移至 %1").arg(reset.movedTo);
    // Both values are filled in by one arg call: a "%2" inside the reason is then left alone
    // instead of being taken for the place of the second value.
    return QCoreApplication::translate("WindowTexts", "内容缓存无法使用（%1）%2，已新建缓存。")
        .arg(reset.reason, where);
}

QString withoutIdenticalCopy(int files)
{
    return QCoreApplication::translate("WindowTexts", "其中 %n 个文件在组内没有内容相同的副本。", nullptr,
                                       files);
}

// Describes just the two lists whose row layout a name alone doesn't convey; any other object name
// gives an empty text.
QString accessibleDescription(QStringView objectName)
{
    if (objectName == u"allFilesList")
        return QCoreApplication::translate("WindowTexts",
                                           "搜索到的每个文件一行：文件名、扩展名、大小、所在目录");
    if (objectName == u"similarFilesList")
        return QCoreApplication::translate("WindowTexts",
                                           "文件名相似的文件按组列出，每组先有一行组标题，其下是组内的文件");
    return {};
}

} // namespace windowtexts
