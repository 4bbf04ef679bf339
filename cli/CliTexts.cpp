#include "CliTexts.h"

#include "base/ElapsedParts.h"
#include "base/FileSystem.h"

namespace clitexts {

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

QString textFooter(qsizetype folderCount, qint64 elapsedSeconds, qsizetype rows)
{
    return QStringLiteral("\n搜索目录：%1个，耗时：%2，文件数：%3")
        .arg(folderCount)
        .arg(elapsed(elapsedSeconds))
        .arg(rows);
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

QStringList tableTitles()
{
    return {QStringLiteral("文件名"), QStringLiteral("扩展名"), QStringLiteral("大小(KB)"),
            QStringLiteral("文件夹"), QStringLiteral("其他")};
}

QString protectedColumnTitle()
{
    return QStringLiteral("受保护");
}

QString protectedMark()
{
    return QStringLiteral("1");
}

QString missingProtectedFolder(const QString& folder)
{
    return QStringLiteral("mingjing-cli: --protect: %1 is not a folder; it protects nothing").arg(folder);
}

QString contentColumnTitle()
{
    return QStringLiteral("内容");
}

QString contentSetField(const ContentMark& mark)
{
    return mark.state == ContentMark::State::Identical ? QString::number(mark.set) : QString();
}

QString contentCacheReset(const ContentCacheReset& reset)
{
    const QString where =
        reset.movedTo.isEmpty() ? QString() : QStringLiteral("，已移至 %1").arg(reset.movedTo);
    return QStringLiteral("内容缓存 %1 无法使用（%2）%3，已新建缓存。")
        .arg(reset.cachePath, reset.reason, where);
}

} // namespace clitexts
