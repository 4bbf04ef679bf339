/*
 * Turns what the program reports as data, such as refusals, error numbers, durations and list
 * faults, into Chinese source texts, most of them passed through Qt's translation when called. The
 * functions keep no state but one table of small numbers made at its first use. Smaller texts feed
 * larger ones: textFooter() puts in what elapsed() gives, and a fault worded by listFault() can
 * become the reason in unreadableList() or refusedListLine(). Marks kept in stored records are
 * plain literals, so a translation can't change them.
 */
#include "CliTexts.h"

#include "base/ElapsedParts.h"
#include "base/FileSystem.h"

#include <QCoreApplication>

#include <array>
#include <iterator>

namespace clitexts {

// The switch has no default, and MissingRoot leaves it for the return below, so a value outside
// the three named ones would also get the missing-folder text and no path ends without a return.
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
    // Joined with + and not with arg(), so a path that holds something like %1 is kept as it is.
    return path + QCoreApplication::translate("CliTexts", "：") + describeError(error);
}

QString elapsed(qint64 seconds)
{
    const ElapsedParts parts = elapsedParts(seconds);
    // Both larger units must be zero here. For 3600 seconds the minutes are 0 but the hours are 1,
    // so this test and the next fail and all three units are printed, the zeros included.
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
    // Each arg() fills the lowest marker left. The elapsed text has had its own markers filled by
    // then, so the row count still lands on %3.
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

// ListPrinter takes these by index and right-aligns the third, so their order and number are
// fixed. The similar-files table uses the first four and puts its added fields in place of the
// fifth.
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
    if (mark.state != ContentMark::State::Identical)
        return {};
    // Nearly every set is among the first few of its group: their numbers are made once, not for
    // every row of a long list.
    static const std::array<QString, 16> firstSets = [] {
        // Index i holds the text of set i + 1: set 1 is at index 0 and set 16 at index 15.
        // Returning one of them shares its characters and makes no new text.
        std::array<QString, 16> numbers;
        for (std::size_t i = 0; i < numbers.size(); ++i)
            numbers[i] = QString::number(i + 1);
        return numbers;
    }();
    // Sets count from 1. The lower test keeps a 0 from wrapping to a huge index, and set 17 or
    // above is converted on the spot.
    return mark.set >= 1 && mark.set <= firstSets.size() ? firstSets[mark.set - 1]
                                                         : QString::number(mark.set);
}

QString contentCacheReset(const ContentCacheReset& reset)
{
    // The part about the move is made first and stays empty when the old cache was not moved, so
    // %3 then vanishes from the sentence.
    const QString where = reset.movedTo.isEmpty()
                              ? QString()
                              : QCoreApplication::translate("CliTexts", "，已移至 %1").arg(reset.movedTo);
    // The arg() with several texts fills its markers in one pass, so a % sequence inside the path
    // or the reason isn't taken for a marker.
    return QCoreApplication::translate("CliTexts", "内容缓存 %1 无法使用（%2）%3，已新建缓存。")
        .arg(reset.cachePath, reset.reason, where);
}

QString listFault(const EntryListError& error)
{
    // In the order of a TSV record's fields as ListPrinter writes them, so a change there must be
    // made here too. QT_TRANSLATE_NOOP only marks the names for the translation tools; the lookup
    // happens at the end of the function.
    static const char* const fieldNames[] = {
        QT_TRANSLATE_NOOP("ListFaults", "完整路径"), QT_TRANSLATE_NOOP("ListFaults", "文件名"),
        QT_TRANSLATE_NOOP("ListFaults", "文件类型"), QT_TRANSLATE_NOOP("ListFaults", "大小"),
        QT_TRANSLATE_NOOP("ListFaults", "文件夹"),   QT_TRANSLATE_NOOP("ListFaults", "CUE 音频文件"),
        QT_TRANSLATE_NOOP("ListFaults", "扩展名")};
    QString what;
    switch (error.fault) {
    case EntryListFault::Unreadable:
        // The text already is the whole reason and belongs to no field, so it skips the prefix
        // below.
        return error.text;
    case EntryListFault::LineTooLong:
        what = QCoreApplication::translate("ListFaults", "该行超过 %1 字节，列表的记录没有这么长")
                   .arg(error.count);
        break;
    case EntryListFault::NulByte:
        what = QCoreApplication::translate("ListFaults", "有一个 NUL 字节，名称中不会有它");
        break;
    case EntryListFault::StrayCarriageReturn:
        what = QCoreApplication::translate("ListFaults", "行中有 CR（名称中的 CR 写作 \\r）");
        break;
    case EntryListFault::FieldCount: {
        const int fields = static_cast<int>(error.count);
        // translate() puts the count in place of %n and picks the plural form by it, which takes
        // an int; %1 is left for the expected number.
        what = QCoreApplication::translate("ListFaults", "有 %n 个字段，而一条记录是以 TAB 连接的 %1 个字段",
                                           nullptr, fields)
                   .arg(error.expected);
        break;
    }
    case EntryListFault::BackslashAtEnd:
        what = QCoreApplication::translate("ListFaults", "字段以反斜杠结尾（反斜杠写作 \\\\）");
        break;
    case EntryListFault::NotAnEscape:
        what = QCoreApplication::translate("ListFaults", "%1 不是转义（转义是 \\\\ \\t \\n \\r）")
                   .arg(error.text);
        break;
    case EntryListFault::NotUtf8:
        what = QCoreApplication::translate("ListFaults", "不是有效的 UTF-8");
        break;
    case EntryListFault::NameTooLong:
        what = QCoreApplication::translate(
                   "ListFaults",
                   "%1 个 UTF-16 单元（UTF-8 为 %2 字节），超过任何文件系统允许的名称长度（两者都是 %3）")
                   .arg(error.count)
                   .arg(error.bytes)
                   .arg(error.expected);
        break;
    case EntryListFault::EmptyFullPath:
        what = QCoreApplication::translate("ListFaults",
                                           "完整路径为空（这是相似文件列表吗？读取的是全部文件列表的记录）");
        break;
    case EntryListFault::BadSize:
        what = QCoreApplication::translate("ListFaults",
                                           "大小 %1 不是列表所写的以 KB 为单位的大小，例如 1,234.56")
                   .arg(error.text);
        break;
    }
    // Field numbers start at 1. A number outside the table, 0 included, gives the fault without a
    // field's name and keeps the index below in range.
    if (error.field < 1 || error.field > static_cast<int>(std::size(fieldNames)))
        return what;
    // The fault is added after the arg() calls because it can quote text from the list, where a %1
    // would otherwise be replaced.
    return QCoreApplication::translate("ListFaults", "第 %1 个字段（%2）：")
               .arg(error.field)
               .arg(QCoreApplication::translate("ListFaults", fieldNames[error.field - 1])) +
           what;
}

QString standardInputName()
{
    return QCoreApplication::translate("ListFaults", "标准输入");
}

QString whichList(qsizetype number, qsizetype count)
{
    return QCoreApplication::translate("ListFaults", "（第 %1 个列表，共 %2 个）").arg(number).arg(count);
}

QString unreadableList(const QString& name, const QString& reason)
{
    return QCoreApplication::translate("ListFaults", "无法读取 %1：%2").arg(name, reason);
}

QString refusedListLine(const QString& name, const QString& which, qint64 line, const QString& fault)
{
    // One pass over all four markers again: a list named "a%3.tsv" keeps its name. This form takes
    // only texts, hence the number made into one first.
    return QCoreApplication::translate("ListFaults", "%1%2：第 %3 行：%4")
        .arg(name, which, QString::number(line), fault);
}

} // namespace clitexts
