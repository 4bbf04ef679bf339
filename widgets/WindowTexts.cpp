#include "WindowTexts.h"

#include "base/ElapsedParts.h"
#include "base/FileSystem.h"

namespace windowtexts {

QString refusal(RunRefusal refusal)
{
    switch (refusal) {
    case RunRefusal::NoRoot:
        return QStringLiteral("请指定搜索目录！");
    case RunRefusal::NoPatterns:
        return QStringLiteral("请设置需要搜索文件的扩展名！\n[格式写法：*.*或者*.mp3或者*.ape;*.flc]");
    case RunRefusal::MissingRoot:
        break;
    }
    return QStringLiteral("文件夹不存在！ 请重新指定文件夹！");
}

QString unreadable(const QString& path, int error)
{
    return path + QStringLiteral("：") + describeError(error);
}

QString elapsed(qint64 seconds)
{
    const ElapsedParts parts = elapsedParts(seconds);
    if (parts.hours == 0 && parts.minutes == 0)
        return QStringLiteral("%1秒").arg(parts.seconds);
    if (parts.hours == 0)
        return QStringLiteral("%1分钟%2秒").arg(parts.minutes).arg(parts.seconds);
    return QStringLiteral("%1小时%2分钟%3秒").arg(parts.hours).arg(parts.minutes).arg(parts.seconds);
}

QString folderStatus(WalkStatus status, const QString& folder)
{
    return status == WalkStatus::Searching ? QStringLiteral("搜索目录：") + folder : folder;
}

QString nameStatusPrefix(NameActivity activity)
{
    return activity == NameActivity::Finding ? QStringLiteral("正在查找：") : QStringLiteral("正在处理：");
}

QString completionStatus(const RunSummary& summary)
{
    return QStringLiteral("搜索完成。耗时：") + elapsed(summary.elapsedSeconds);
}

QString completionMessage(const RunSummary& summary)
{
    return QStringLiteral("搜索完成！\n搜索目录：%1个，耗时：%2")
        .arg(summary.folderCount)
        .arg(elapsed(summary.elapsedSeconds));
}

QString everyListedPatternWord()
{
    return QStringLiteral("列表全部类型");
}

QString genericFileType()
{
    return QStringLiteral("文件");
}

QString missingAudioMark()
{
    return QStringLiteral("【不存在】");
}

QString sizeHeaderPrefix()
{
    return QStringLiteral("文件大小：");
}

QStringList csvColumns()
{
    return {QStringLiteral("完整路径"), QStringLiteral("文件名"), QStringLiteral("扩展名"),
            QStringLiteral("大小(KB)"), QStringLiteral("文件夹"), QStringLiteral("组标题")};
}

QString csvGroupHeaderMark()
{
    return QStringLiteral("是");
}

QString protectedFoldersTitle()
{
    return QStringLiteral("受保护的文件夹");
}

QString addProtectedFolder()
{
    return QStringLiteral("添加…");
}

QString removeProtectedFolder()
{
    return QStringLiteral("移除");
}

QString closeProtectedFolders()
{
    return QStringLiteral("关闭");
}

QString chooseProtectedFolder()
{
    return QStringLiteral("请选择要保护的文件夹:");
}

QString protectedMark()
{
    return QStringLiteral("受保护");
}

QString protectedRowStatus(const QString& path)
{
    return path + QStringLiteral("    ") + protectedMark();
}

QString protectedFilesNotDeleted(int count)
{
    return QStringLiteral("%1 个受保护的文件不会删除。").arg(count);
}

QString onlyProtectedFilesSelected()
{
    return QStringLiteral("选中的文件都受保护，没有删除。");
}

QString protectedFileNotRenamed()
{
    return QStringLiteral("文件受保护，没有修改文件名。");
}

QString groupsLosingEveryFile(int groups)
{
    return QStringLiteral("有 %1 组的文件将全部删除，确定吗？").arg(groups);
}

QString compareContentOption()
{
    return QStringLiteral("比较内容");
}

QString contentColumnTitle()
{
    return QStringLiteral("内容");
}

QString contentMark(const ContentMark& mark)
{
    switch (mark.state) {
    case ContentMark::State::Identical:
        return QStringLiteral("相同%1").arg(mark.set);
    case ContentMark::State::Unique:
        return QStringLiteral("唯一");
    case ContentMark::State::Unreadable:
        return QStringLiteral("无法读取");
    case ContentMark::State::NotCompared:
        break;
    }
    return {};
}

QString stopAskingThisSearch()
{
    return QStringLiteral("本次搜索不再提示");
}

QString gatheredUnreadable(int count)
{
    return QStringLiteral("本次搜索还有%1个目录或文件无法读取：").arg(count);
}

QString accessibleName(QStringView objectName)
{
    struct Name
    {
        const char16_t* object;
        const char16_t* name;
    };
    static constexpr Name names[] = {
        {u"rootBox", u"搜索目录"},
        {u"browseButton", u"指定目录"},
        {u"startButton", u"开始或停止搜索"},
        {u"patternBox", u"搜索文件扩展名"},
        {u"clearHistoryButton", u"清空扩展名列表"},
        {u"extensionRuleBox", u"相似文件的扩展名"},
        {u"sameSizeCheck", u"列出文件大小相同项"},
        {u"contentCheck", u"比较内容"},
        {u"foldVariantsCheck", u"繁简视为相同"},
        {u"foldWidthCheck", u"全角半角视为相同"},
        {u"nameModeBox", u"文件名处理"},
        {u"minLengthBox", u"文件名字数大于"},
        {u"progressBar", u"搜索进度"},
        {u"resultTabs", u"结果列表"},
        {u"keywordBox", u"列表内二次查找的关键词"},
        {u"findFirstButton", u"查找第一个"},
        {u"findNextButton", u"查找下一个"},
        {u"findToListButton", u"查找到列表"},
        {u"allFilesList", u"全部文件列表"},
        {u"similarFilesList", u"相似文件列表"},
        {u"foundFilesList", u"查找到的文件列表"},
        {u"statusPanel", u"状态"},
        {u"protectedFoldersList", u"受保护的文件夹"},
        {u"addProtectedFolderButton", u"添加受保护的文件夹"},
        {u"removeProtectedFolderButton", u"移除受保护的文件夹"},
        {u"closeProtectedFoldersButton", u"关闭"},
    };
    for (const Name& name : names) {
        if (objectName == QStringView(name.object))
            return QString::fromUtf16(name.name);
    }
    return {};
}

QString contentMarkTip(const ContentMark& mark)
{
    if (mark.state != ContentMark::State::Unreadable)
        return {};
    return mark.error != 0 ? describeError(mark.error) : QStringLiteral("文件在读取时被修改");
}

QString contentProgress(const ContentProgress& progress)
{
    constexpr double mebibyte = 1024.0 * 1024.0;
    const double seconds = progress.elapsedMilliseconds / 1000.0;
    const double rate = seconds > 0 ? progress.bytesRead / mebibyte / seconds : 0.0;
    return QStringLiteral("正在比较内容：已读 %1 MB / 共 %2 MB（%3 MB/秒）")
        .arg(progress.bytesRead / mebibyte, 0, 'f', 1)
        .arg(progress.bytesTotal / mebibyte, 0, 'f', 1)
        .arg(rate, 0, 'f', 1);
}

QString contentCacheReset(const ContentCacheReset& reset)
{
    const QString where =
        reset.movedTo.isEmpty() ? QString() : QStringLiteral("，已移至 %1").arg(reset.movedTo);
    return QStringLiteral("内容缓存无法使用（%1）%2，已新建缓存。").arg(reset.reason, where);
}

QString withoutIdenticalCopy(int files)
{
    return QStringLiteral("其中 %1 个文件在组内没有内容相同的副本。").arg(files);
}

QString accessibleDescription(QStringView objectName)
{
    if (objectName == u"allFilesList")
        return QStringLiteral("搜索到的每个文件一行：文件名、扩展名、大小、所在目录");
    if (objectName == u"similarFilesList")
        return QStringLiteral("文件名相似的文件按组列出，每组先有一行组标题，其下是组内的文件");
    return {};
}

} // namespace windowtexts
