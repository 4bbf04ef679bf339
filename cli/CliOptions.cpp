#include "CliOptions.h"

#include "Version.h"

namespace {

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

std::optional<int> numberIn(const QString& value, int low, int high)
{
    bool ok = false;
    const int number = value.toInt(&ok);
    if (!ok || number < low || number > high)
        return std::nullopt;
    return number;
}

} // namespace

CliParse parseCliArguments(const QStringList& arguments)
{
    CliParse parse;
    CliOptions& o = parse.options;
    QStringList positional;
    bool optionsEnded = false;

    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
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
        const qsizetype equals = argument.indexOf(u'=');
        if (equals > 0) {
            name = argument.left(equals);
            inlineValue = argument.mid(equals + 1);
        }
        auto takeValue = [&]() -> std::optional<QString> {
            if (inlineValue)
                return inlineValue;
            if (i + 1 < arguments.size())
                return arguments.at(++i);
            return std::nullopt;
        };
        auto fail = [&](const QString& message) {
            parse.error = message;
            return parse;
        };

        const bool takesNoValue =
            name == QStringLiteral("--help") || name == QStringLiteral("--version") ||
            name == QStringLiteral("--same-size") || name == QStringLiteral("--stats") ||
            name == QStringLiteral("--fold-variants") || name == QStringLiteral("--fold-width") ||
            name == QStringLiteral("--content");
        if (takesNoValue && inlineValue)
            return fail(QStringLiteral("option '%1' doesn't allow an argument").arg(name));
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
            if (!value)
                return fail(QStringLiteral("option --patterns needs a value"));
            o.patterns = *value;
        } else if (name == QStringLiteral("--from-list")) {
            auto value = takeValue();
            if (!value || value->isEmpty())
                return fail(QStringLiteral("option --from-list needs a file name, or - for standard input"));
            o.fromLists.append(*value);
        } else if (name == QStringLiteral("--protect")) {
            auto value = takeValue();
            if (!value || value->isEmpty())
                return fail(QStringLiteral("option --protect needs a folder"));
            o.protectedFolders.append(*value);
        } else if (name == QStringLiteral("--ext-rule")) {
            auto value = takeValue();
            auto rule = value ? extensionRuleOf(*value) : std::nullopt;
            if (!rule)
                return fail(QStringLiteral(
                    "option --ext-rule takes 相同, 不相同 or 可以相同 (same, different, any)"));
            o.extensionRule = *rule;
        } else if (name == QStringLiteral("--min-length")) {
            auto value = takeValue();
            auto number = value ? numberIn(*value, 1, 50) : std::nullopt;
            if (!number)
                return fail(QStringLiteral("option --min-length takes a whole number from 1 to 50"));
            o.minLength = *number;
        } else if (name == QStringLiteral("--name-mode")) {
            auto value = takeValue();
            auto number = value ? numberIn(*value, 0, 3) : std::nullopt;
            if (!number)
                return fail(QStringLiteral("option --name-mode takes 0, 1, 2 or 3"));
            // The numbers follow the window's list of choices.
            constexpr NameMode modes[] = {NameMode::WholeNames, NameMode::TokensWithoutSquareBrackets,
                                          NameMode::TokensWithoutRoundBrackets,
                                          NameMode::TokensWithoutAnyBrackets};
            o.nameMode = modes[*number];
        } else if (name == QStringLiteral("--list")) {
            auto value = takeValue();
            if (value == QStringLiteral("all"))
                o.list = CliOptions::ListChoice::All;
            else if (value == QStringLiteral("similar"))
                o.list = CliOptions::ListChoice::Similar;
            else
                return fail(QStringLiteral("option --list takes all or similar"));
        } else if (name == QStringLiteral("--format")) {
            auto value = takeValue();
            if (value == QStringLiteral("tsv"))
                o.format = CliOptions::Format::Tsv;
            else if (value == QStringLiteral("csv"))
                o.format = CliOptions::Format::Csv;
            else if (value == QStringLiteral("text"))
                o.format = CliOptions::Format::Text;
            else
                return fail(QStringLiteral("option --format takes tsv, csv or text"));
        } else if (name == QStringLiteral("--fold-variants")) {
            o.foldVariants = true;
        } else if (name == QStringLiteral("--fold-width")) {
            o.foldWidth = true;
        } else {
            return fail(QStringLiteral("unrecognized option '%1'").arg(argument));
        }
    }

    if (o.help || o.version)
        return parse;
    if (!o.fromLists.isEmpty()) {
        if (!positional.isEmpty())
            parse.error = QStringLiteral("--from-list reads the files of a list instead of a folder; "
                                         "no ROOT folder is taken with it");
        return parse;
    }
    if (positional.size() != 1) {
        parse.error = positional.isEmpty() ? QStringLiteral("missing ROOT folder")
                                           : QStringLiteral("exactly one ROOT folder is expected");
        return parse;
    }
    o.root = positional.first();
    return parse;
}

QString cliUsage()
{
    return QStringLiteral(
        "Usage: mingjing-cli [OPTION]... ROOT\n"
        "  or:  mingjing-cli [OPTION]... --from-list FILE...\n"
        "Search ROOT for files with alike names and print the all-files list or the\n"
        "similar-files list (the same search run as the 棠岚名镜 window).\n"
        "\n"
        "  --from-list FILE    analyse the files of all-files lists printed with\n"
        "                      --list all --format tsv (several may follow one\n"
        "                      another; - reads standard input) instead of walking\n"
        "                      a ROOT; given again, the lists are read one after\n"
        "                      another, as cat joins them; --patterns narrows the\n"
        "                      list as it narrows a walk;\n"
        "                      a line that is not a record (longer than 64 KiB, a NUL\n"
        "                      or stray CR, a name no file system takes, ...) is refused\n"
        "  --patterns TEXT     extension patterns as typed in the window, e.g. \"*.mp3;*.ape\";\n"
        "                      \"*.*\" takes every file (default: *.*)\n"
        "  --ext-rule RULE     extensions of similar files: 相同/same (default),\n"
        "                      不相同/different, 可以相同/any\n"
        "  --min-length N      names and tokens must be longer than N characters,\n"
        "                      1 to 50 (default: 1)\n"
        "  --name-mode N       0 whole names (default); 1 ignore [...]; 2 ignore (...)\n"
        "                      and full-width parentheses; 3 ignore both, then compare\n"
        "                      the hyphen-separated tokens\n"
        "  --same-size         also group files of equal size, ahead of the name groups\n"
        "  --fold-variants     繁简视为相同: compare names and tokens with Traditional\n"
        "                      characters taken as their Simplified forms\n"
        "  --fold-width        全角半角视为相同: compare names and tokens with full-width\n"
        "                      letters, digits, signs and the ideographic space taken\n"
        "                      as their ASCII forms\n"
        "  --list all|similar  which list to print (default: similar)\n"
        "  --format tsv|csv|text\n"
        "                      tsv: the seven record fields joined by TAB, with \\\\, \\t,\n"
        "                      \\n and \\r escaped; csv: the list as the window exports\n"
        "                      it (UTF-8 with a byte-order mark, RFC 4180, CRLF; a\n"
        "                      field that begins with = + - @ TAB or CR gets a\n"
        "                      leading ', so that spreadsheets take it for text);\n"
        "                      text: a table for people, control characters in names\n"
        "                      shown as \\t, \\x1b and the like (default)\n"
        "  --protect DIR       mark the similar-list members that lie in DIR or below\n"
        "                      it, DIR reached by any path (links, bind mounts): each\n"
        "                      record gets one more field at its end, 1 for a\n"
        "                      protected member, empty otherwise; may be given again\n"
        "  --stats             print phase timings and counts on standard error\n"
        "  --content           compare the content of the files of equal size in each\n"
        "                      group (first and last 4 KiB, then the whole file,\n"
        "                      XXH3-128) and add a last field to each similar-list\n"
        "                      record: the number of its set of identical files in\n"
        "                      the group (1, 2, ...), empty for a file no other\n"
        "                      file of the group matches, one not compared or one\n"
        "                      that cannot be read, and on name-part and size\n"
        "                      header rows; hashes are kept in\n"
        "                      $XDG_CACHE_HOME/棠岚名镜 for the next run\n"
        "  --help              display this help and exit\n"
        "  --version           output version information and exit\n"
        "\n"
        "Exit status: 0 on a completed run; 1 when standard output could not be\n"
        "written whole, as on a full disk (the system's reason is printed on standard\n"
        "error; what was written is not the whole list); 2 when the options or ROOT\n"
        "are refused, or when the --from-list FILE cannot be read or a line of it is\n"
        "not a record (the line is named; nothing is printed on standard output).\n"
        "\n"
        "Report bugs to: <support@example.com>\n"
        "棠岚名镜 home page: <https://www.example.com/mingjing/>\n");
}

QString cliVersionText()
{
    return QStringLiteral("mingjing-cli (棠岚名镜) ") + QStringLiteral(MINGJING_VERSION) +
           QStringLiteral("\nCopyright (C) 2026 棠岚软件\n");
}
