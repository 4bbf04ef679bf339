#include "CliTexts.h"

#include "base/ElapsedParts.h"
#include "base/FileSystem.h"

#include <QCoreApplication>

namespace clitexts {

QString refusal(RunRefusal refusal)
{
    switch (refusal) {
    case RunRefusal::NoRoot:
        return QCoreApplication::translate("CliTexts", "请指定搜索目录！");
    case RunRefusal::NoPatterns:
        return QCoreApplication::translate(
            "CliTexts", "请设置需要搜索文件的扩展名！\n[格式写法：*.*或者*.mp3或者*.ape;*.flc]");
    case RunRefusal::MissingRoot:
        break;
    }
    return QCoreApplication::translate("CliTexts", "文件夹不存在！ 请重新指定文件夹！");
}

QString unreadable(const QString& path, int error)
{
    return path + QCoreApplication::translate("CliTexts", "：") + describeError(error);
}

QString elapsed(qint64 seconds)
{
    const ElapsedParts parts = elapsedParts(seconds);
    if (parts.hours == 0 && parts.minutes == 0)
        return QCoreApplication::translate("CliTexts", "%1秒").arg(parts.seconds);
    if (parts.hours == 0)
        return QCoreApplication::translate("CliTexts", "%1分钟%2秒").arg(parts.minutes).arg(parts.seconds);
    return QCoreApplication::translate("CliTexts", "%1小时%2分钟%3秒")
        .arg(parts.hours)
        .arg(parts.minutes)
        .arg(parts.seconds);
}

QString textFooter(qsizetype folderCount, qint64 elapsedSeconds, qsizetype rows)
{
    return QCoreApplication::translate("CliTexts", "\n搜索目录：%1个，耗时：%2，文件数：%3")
        .arg(folderCount)
        .arg(elapsed(elapsedSeconds))
        .arg(rows);
}

QString everyListedPatternWord()
{
    // A word of the --patterns option, the same in every language.
    return QStringLiteral("列表全部类型");
}

QString genericFileType()
{
    return QCoreApplication::translate("CliTexts", "文件");
}

QString missingAudioMark()
{
    return QCoreApplication::translate("CliTexts", "【不存在】");
}

QString sizeHeaderPrefix()
{
    return QCoreApplication::translate("CliTexts", "文件大小：");
}

QStringList csvColumns()
{
    return {QCoreApplication::translate("CliTexts", "完整路径"),
            QCoreApplication::translate("CliTexts", "文件名"),
            QCoreApplication::translate("CliTexts", "扩展名"),
            QCoreApplication::translate("CliTexts", "大小(KB)"),
            QCoreApplication::translate("CliTexts", "文件夹"),
            QCoreApplication::translate("CliTexts", "组标题")};
}

QString csvGroupHeaderMark()
{
    return QCoreApplication::translate("CliTexts", "是");
}

QString tsvMissingAudioMark()
{
    return QStringLiteral("【不存在】");
}

QString tsvSizeHeaderPrefix()
{
    return QStringLiteral("文件大小：");
}

QStringList tableTitles()
{
    return {
        QCoreApplication::translate("CliTexts", "文件名"), QCoreApplication::translate("CliTexts", "扩展名"),
        QCoreApplication::translate("CliTexts", "大小(KB)"),
        QCoreApplication::translate("CliTexts", "文件夹"), QCoreApplication::translate("CliTexts", "其他")};
}

QString protectedColumnTitle()
{
    return QCoreApplication::translate("CliTexts", "受保护");
}

QString protectedMark()
{
    return QStringLiteral("1");
}

QString missingProtectedFolder(const QString& folder)
{
    return QCoreApplication::translate("CliTexts", "mingjing-cli: --protect: %1 不是文件夹，不保护任何文件")
        .arg(folder);
}

QString contentColumnTitle()
{
    return QCoreApplication::translate("CliTexts", "内容");
}

QString contentSetField(const ContentMark& mark)
{
    return mark.state == ContentMark::State::Identical ? QString::number(mark.set) : QString();
}

QString contentCacheReset(const ContentCacheReset& reset)
{
    const QString where = reset.movedTo.isEmpty()
                              ? QString()
                              : QCoreApplication::translate("CliTexts", "，已移至 %1").arg(reset.movedTo);
    return QCoreApplication::translate("CliTexts", "内容缓存 %1 无法使用（%2）%3，已新建缓存。")
        .arg(reset.cachePath, reset.reason, where);
}

} // namespace clitexts
