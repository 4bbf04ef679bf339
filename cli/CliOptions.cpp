/*
 * Turns the argument list into a CliParse in one pass from left to right, then checks the folder
 * arguments as a whole. Folders are judged only at the end, because --help, --version and
 * --from-list change how many are allowed. The first bad option ends the pass with its message in
 * error, so callers have to look at that field before they use the options. The usage and version
 * texts are returned as strings; nothing here prints or exits.
 */
#include "CliOptions.h"

#include "Version.h"

#include <QCoreApplication>

namespace {

// Accepts each rule by its Chinese or its English word, whatever the interface language. The match
// is exact: "Same" or an empty value gives nullopt, which the caller turns into a usage error.
std::optional<ExtensionRule> extensionRuleOf(const QString& value)
{
    if (value == QStringLiteral("相同") || value == QStringLiteral("same"))
        return ExtensionRule::Same;
    if (value == QStringLiteral("不相同") || value == QStringLiteral("different"))
        return ExtensionRule::Different;
    if (value == QStringLiteral("可以相同") || value == QStringLiteral("any"))
        return ExtensionRule::Any;
    return std::nullopt;
}

// Both bounds are included: with 1 to 50, "50" gives 50 and "51" gives nullopt. Text that is not a
// whole number or does not fit an int clears ok, so the 0 that toInt returns on failure is not
// taken for a real 0 in a range that starts there.
std::optional<int> numberIn(const QString& value, int low, int high)
{
    bool ok = false;
    const int number = value.toInt(&ok);
    if (!ok || number < low || number > high)
        return std::nullopt;
    return number;
}

} // namespace

// Expects the arguments without the program name, which would count as a ROOT folder. When an
// option is repeated the last value stands, except for --from-list and --protect, which gather
// theirs in order.
CliParse parseCliArguments(const QStringList& arguments)
{
    CliParse parse;
    CliOptions& o = parse.options;
    QStringList positional;
    bool optionsEnded = false;

    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // Only a double hyphen starts an option, so "-" and "-x" are folder names here. After a
        // bare "--" every argument is one, which lets a folder named "--old" be given.
        if (optionsEnded || !argument.startsWith(QStringLiteral("--")) || argument == QStringLiteral("-")) {
            positional.append(argument);
            continue;
        }
        if (argument == QStringLiteral("--")) {
            optionsEnded = true;
            continue;
        }
        QString name = argument;
        std::optional<QString> inlineValue;
        // Splits at the first equals sign only: "--patterns=a=b" gives the name "--patterns" and
        // the value "a=b". "--patterns=" gives a value that is present but empty.
        const qsizetype equals = argument.indexOf(u'=');
        if (equals > 0) {
            name = argument.left(equals);
            inlineValue = argument.mid(equals + 1);
        }
        // Moves i past a value that is a separate argument, so an option may call it only once,
        // and only if it needs a value. The next argument is taken whatever it looks like:
        // "--patterns --stats" makes "--stats" the pattern.
        auto takeValue = [&]() -> std::optional<QString> {
            if (inlineValue)
                return inlineValue;
            if (i + 1 < arguments.size())
                return arguments.at(++i);
            return std::nullopt;
        };
        // The returned copy still holds the options read so far; only error tells that they are
        // incomplete.
        auto fail = [&](const QString& message) {
            parse.error = message;
            return parse;
        };

        // A new option without a value has to be named here as well as in the chain below;
        // otherwise "--option=x" would be accepted and its value dropped.
        const bool takesNoValue =
            name == QStringLiteral("--help") || name == QStringLiteral("--version") ||
            name == QStringLiteral("--same-size") || name == QStringLiteral("--stats") ||
            name == QStringLiteral("--fold-variants") || name == QStringLiteral("--fold-width") ||
            name == QStringLiteral("--content");
        if (takesNoValue && inlineValue)
            return fail(QCoreApplication::translate("CliOptions", "选项“%1”不带参数").arg(name));
        if (name == QStringLiteral("--help")) {
            o.help = true;
        } else if (name == QStringLiteral("--version")) {
            o.version = true;
        } else if (name == QStringLiteral("--same-size")) {
            o.sameSize = true;
        } else if (name == QStringLiteral("--stats")) {
            o.stats = true;
        } else if (name == QStringLiteral("--content")) {
            o.content = true;
        } else if (name == QStringLiteral("--patterns")) {
            auto value = takeValue();
            // Only a missing value is refused here; an empty one goes into o.patterns, whereas
            // --from-list and --protect refuse empty text too.
            if (!value)
                return fail(QCoreApplication::translate("CliOptions", "选项 --patterns 需要一个值"));
            o.patterns = *value;
        } else if (name == QStringLiteral("--from-list")) {
            auto value = takeValue();
            if (!value || value->isEmpty())
                return fail(QCoreApplication::translate(
                    "CliOptions", "选项 --from-list 需要一个文件名，或用 - 表示标准输入"));
            o.fromLists.append(*value);
        } else if (name == QStringLiteral("--protect")) {
            auto value = takeValue();
            if (!value || value->isEmpty())
                return fail(QCoreApplication::translate("CliOptions", "选项 --protect 需要一个文件夹"));
            o.protectedFolders.append(*value);
        } else if (name == QStringLiteral("--ext-rule")) {
            auto value = takeValue();
            auto rule = value ? extensionRuleOf(*value) : std::nullopt;
            if (!rule)
                return fail(QCoreApplication::translate(
                    "CliOptions", "选项 --ext-rule 的值是 相同、不相同 或 可以相同（same、different、any）"));
            o.extensionRule = *rule;
        } else if (name == QStringLiteral("--min-length")) {
            auto value = takeValue();
            // The limits also stand in the message and in cliUsage(), and have to change together.
            auto number = value ? numberIn(*value, 1, 50) : std::nullopt;
            if (!number)
                return fail(
                    QCoreApplication::translate("CliOptions", "选项 --min-length 的值是 1 到 50 的整数"));
            o.minLength = *number;
        } else if (name == QStringLiteral("--name-mode")) {
            auto value = takeValue();
            auto number = value ? numberIn(*value, 0, 3) : std::nullopt;
            if (!number)
                return fail(
                    QCoreApplication::translate("CliOptions", "选项 --name-mode 的值是 0、1、2 或 3"));
            // The numbers follow the window's list of choices.
            constexpr NameMode modes[] = {NameMode::WholeNames, NameMode::TokensWithoutSquareBrackets,
                                          NameMode::TokensWithoutRoundBrackets,
                                          NameMode::TokensWithoutAnyBrackets};
            // numberIn has kept the index within 0 to 3, so it stays inside the table: 2 picks
            // TokensWithoutRoundBrackets. A further mode needs the range widened too.
            o.nameMode = modes[*number];
        } else if (name == QStringLiteral("--list")) {
            auto value = takeValue();
            // An optional without a value equals no string, so a missing value reaches the error
            // branch without a check of its own.
            if (value == QStringLiteral("all"))
                o.list = CliOptions::ListChoice::All;
            else if (value == QStringLiteral("similar"))
                o.list = CliOptions::ListChoice::Similar;
            else
                return fail(QCoreApplication::translate("CliOptions", "选项 --list 的值是 all 或 similar"));
        } else if (name == QStringLiteral("--format")) {
            auto value = takeValue();
            if (value == QStringLiteral("tsv"))
                o.format = CliOptions::Format::Tsv;
            else if (value == QStringLiteral("csv"))
                o.format = CliOptions::Format::Csv;
            else if (value == QStringLiteral("text"))
                o.format = CliOptions::Format::Text;
            else
                return fail(
                    QCoreApplication::translate("CliOptions", "选项 --format 的值是 tsv、csv 或 text"));
        } else if (name == QStringLiteral("--fold-variants")) {
            o.foldVariants = true;
        } else if (name == QStringLiteral("--fold-width")) {
            o.foldWidth = true;
        } else {
            return fail(QCoreApplication::translate("CliOptions", "无法识别的选项“%1”").arg(argument));
        }
    }

    // Help and version need no folder, so they return before the checks on ROOT. Bad options have
    // been reported by then: "--help --foo" is still an error.
    if (o.help || o.version)
        return parse;
    // Lists replace the walk, so o.root stays empty on this path.
    if (!o.fromLists.isEmpty()) {
        if (!positional.isEmpty())
            parse.error = QCoreApplication::translate(
                "CliOptions", "--from-list 读取列表中的文件，代替搜索文件夹；与它一起不能指定 ROOT 文件夹");
        return parse;
    }
    if (positional.size() != 1) {
        parse.error = positional.isEmpty()
                          ? QCoreApplication::translate("CliOptions", "缺少 ROOT 文件夹")
                          : QCoreApplication::translate("CliOptions", "只能指定一个 ROOT 文件夹");
        return parse;
    }
    o.root = positional.first();
    return parse;
}

QString cliUsage()
{
    // The whole text is one translation key: changing any character makes the lookup miss and
    // shows this Chinese source until the translation is updated as well. The defaults and ranges
    // are written out by hand and have to match CliOptions and the parser.
    return QCoreApplication::translate(
        "CliOptions", "用法：mingjing-cli [选项]... ROOT\n"
                      "  或：mingjing-cli [选项]... --from-list 文件...\n"
                      "在 ROOT 文件夹中查找文件名相似的文件，打印全部文件列表或相似文件列表\n"
                      "（与棠岚名镜窗口的搜索相同）。\n"
                      "\n"
                      "  --from-list 文件     分析用 --list all --format tsv 打印的全部文件列表，\n"
                      "                      代替搜索 ROOT（可以依次给出几个；- 读取标准输入）；\n"
                      "                      多次给出时，依次读取各个列表，如同 cat 把它们连接起来；\n"
                      "                      --patterns 像筛选搜索一样筛选列表；\n"
                      "                      不是记录的行（长于 64 KiB、含 NUL 或多余的 CR、\n"
                      "                      任何文件系统都不接受的文件名……）会被拒绝\n"
                      "  --patterns 文本      与窗口中输入的一样的扩展名，例如 \"*.mp3;*.ape\"；\n"
                      "                      \"*.*\" 包括所有文件（默认：*.*）\n"
                      "  --ext-rule 规则      相似文件的扩展名：相同/same（默认）、\n"
                      "                      不相同/different、可以相同/any\n"
                      "  --min-length N      文件名和词必须多于 N 个字，1 到 50（默认：1）\n"
                      "  --name-mode N       0 整个文件名（默认）；1 屏蔽 [...]；2 屏蔽 (...)\n"
                      "                      和全角括号；3 两者都屏蔽，然后比较以连字符分隔的词\n"
                      "  --same-size         另外把大小相同的文件分组，排在文件名分组之前\n"
                      "  --fold-variants     繁简视为相同：比较文件名和词时把繁体字当作简体字\n"
                      "  --fold-width        全角半角视为相同：比较文件名和词时把全角字母、数字、\n"
                      "                      符号和全角空格当作对应的 ASCII 字符\n"
                      "  --list all|similar  打印哪个列表（默认：similar）\n"
                      "  --format tsv|csv|text\n"
                      "                      tsv：七个记录字段以 TAB 连接，\\\\、\\t、\\n 和 \\r\n"
                      "                      转义；csv：与窗口导出的列表相同（带字节顺序标记的\n"
                      "                      UTF-8，RFC 4180，CRLF；以 = + - @ TAB 或 CR 开头的\n"
                      "                      字段前加 '，使电子表格把它当作文本）；\n"
                      "                      text：给人看的表格，文件名中的控制字符显示为 \\t、\n"
                      "                      \\x1b 等（默认）\n"
                      "  --protect 目录       标出相似文件列表中位于该目录或其下的成员，无论经由\n"
                      "                      哪个路径到达（链接、绑定挂载）：每条记录末尾多一个\n"
                      "                      字段，受保护的成员为 1，其余为空；可以多次给出\n"
                      "  --stats             在标准错误上打印各阶段的时间和数量\n"
                      "  --content           比较每组中大小相同的文件的内容（先比较首尾各 4 KiB，\n"
                      "                      再比较整个文件，XXH3-128），并在相似文件列表的每条\n"
                      "                      记录末尾加一个字段：该文件在组内所属的内容相同的\n"
                      "                      文件集的编号（1、2……）；组内没有其他文件与之相同、\n"
                      "                      没有比较或无法读取的文件，以及文件名部分和大小的\n"
                      "                      标题行，该字段为空；散列值保存在\n"
                      "                      $XDG_CACHE_HOME/棠岚名镜 中，供下次使用\n"
                      "  --help              显示此帮助并退出\n"
                      "  --version           显示版本信息并退出\n"
                      "\n"
                      "界面语言跟随系统（LANGUAGE、LC_ALL、LC_MESSAGES、LANG）：zh* 为中文，\n"
                      "其他为英文。帮助、消息、表格标题和 CSV 标题行使用该语言；TSV 输出在\n"
                      "各种语言下都相同，只有文件类型字段是系统的描述。\n"
                      "\n"
                      "退出状态：完成搜索时为 0；标准输出无法完整写入时（如磁盘已满）为 1\n"
                      "（系统给出的原因打印在标准错误上；已写出的不是完整列表）；选项或 ROOT\n"
                      "被拒绝，或 --from-list 文件无法读取、其中某行不是记录时为 2（指出该行；\n"
                      "标准输出上不打印任何内容）。\n"
                      "\n"
                      "报告错误：<support@example.com>\n"
                      "棠岚名镜主页：<https://www.example.com/mingjing/>\n");
}

QString cliVersionText()
{
    // MINGJING_VERSION has to expand to a string literal, because QStringLiteral takes nothing
    // else. The text does not go through translate, so it is the same in each language.
    return QStringLiteral("mingjing-cli (棠岚名镜) ") + QStringLiteral(MINGJING_VERSION) +
           QStringLiteral("\nCopyright (C) 2026 棠岚软件\n");
}
