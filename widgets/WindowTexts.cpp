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
        break;
    }
    return QCoreApplication::translate("WindowTexts", "文件夹不存在！ 请重新指定文件夹！");
}

QString unreadable(const QString& path, int error)
{
    return path + QCoreApplication::translate("WindowTexts", "：") + describeError(error);
}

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

QString folderStatus(WalkStatus status, const QString& folder)
{
    return status == WalkStatus::Searching ? QCoreApplication::translate("WindowTexts", "搜索目录：") + folder
                                           : folder;
}

QString nameStatusPrefix(NameActivity activity)
{
    return activity == NameActivity::Finding ? QCoreApplication::translate("WindowTexts", "正在查找：")
                                             : QCoreApplication::translate("WindowTexts", "正在处理：");
}

QString completionStatus(const RunSummary& summary)
{
    return QCoreApplication::translate("WindowTexts", "搜索完成。耗时：") + elapsed(summary.elapsedSeconds);
}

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

} // namespace windowtexts
