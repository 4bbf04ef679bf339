// The program's folders are layers: a folder may include its own headers and those of the
// folders below it, never one above or beside it. The build enforces this through the include
// roots of its targets; this test says it in one table and checks every source against it.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <map>
#include <optional>
#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Which folders each folder may include, bottom up.
const std::map<QString, std::set<QString>>& allowedIncludes()
{
    static const std::map<QString, std::set<QString>> table{
        {QStringLiteral("base"), {}},
        {QStringLiteral("analysis"), {QStringLiteral("base")}},
        {QStringLiteral("engine"), {QStringLiteral("base"), QStringLiteral("analysis")}},
        {QStringLiteral("cli"),
         {QStringLiteral("base"), QStringLiteral("analysis"), QStringLiteral("engine")}},
        {QStringLiteral("widgets"), {QStringLiteral("base")}},
        {QStringLiteral("actions"), {QStringLiteral("base")}},
        {QStringLiteral("lists"), {QStringLiteral("base"), QStringLiteral("widgets")}},
        {QStringLiteral("packaging"), {}},
        {QStringLiteral("extras"),
         {QStringLiteral("base"), QStringLiteral("widgets"), QStringLiteral("actions"),
          QStringLiteral("packaging")}},
        {QStringLiteral("app"),
         {QStringLiteral("base"), QStringLiteral("analysis"), QStringLiteral("engine"),
          QStringLiteral("widgets"), QStringLiteral("actions"), QStringLiteral("lists"),
          QStringLiteral("packaging"), QStringLiteral("extras")}},
    };
    return table;
}

// The folder a quoted include names ("engine/FileEntry.h" names engine), if any.
std::optional<QString> includedFolder(const QString& line)
{
    static const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s*"([^"/]+)/)"));
    const QRegularExpressionMatch match = include.match(line);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1);
}

// Why the line may not stand in a file of `folder`, or nothing when it may.
std::optional<QString> violation(const QString& folder, const QString& line)
{
    const std::optional<QString> included = includedFolder(line);
    if (!included || *included == folder)
        return std::nullopt;
    const auto& table = allowedIncludes();
    if (table.at(folder).count(*included) == 0)
        return folder + QStringLiteral(" may not include ") + *included;
    return std::nullopt;
}

TEST(Layering, TheCheckTellsDownFromUpAndSideways)
{
    const struct
    {
        const char* folder;
        const char* line;
        bool allowed;
    } cases[] = {
        {"engine", R"(#include "base/FileEntry.h")", true},
        {"engine", R"(#include "analysis/NameGroups.h")", true},
        {"engine", R"(#include "FolderWalk.h")", true},
        {"engine", R"(#include "engine/SearchRun.h")", true},
        {"engine", R"(#include <QString>)", true},
        {"analysis", R"(#include "engine/SearchRun.h")", false}, // up
        {"base", R"(  #  include "app/MainWindow.h")", false},   // up, however written
        {"lists", R"(#include "extras/HelpLinks.h")", false},    // sideways
        {"extras", R"(#include "lists/ResultTabs.h")", false},   // sideways
        {"actions", R"(#include "tests/support/TempTree.h")", false},
        {"app", R"(#include "extras/AboutBox.h")", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(!violation(QString::fromUtf8(c.folder), QString::fromUtf8(c.line)).has_value(), c.allowed)
            << c.folder << ": " << c.line;
}

TEST(Layering, EveryProgramSourceIncludesOnlyFoldersBelowIt)
{
    const QDir root(QStringLiteral(MINGJING_SOURCE_DIR));
    int files = 0;
    for (const auto& [folder, allowed] : allowedIncludes()) {
        (void)allowed;
        ASSERT_TRUE(root.exists(folder)) << folder.toStdString();
        QDirIterator it(root.filePath(folder), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << path.toStdString();
            ++files;
            int lineNumber = 0;
            while (!file.atEnd()) {
                const QString line = QString::fromUtf8(file.readLine());
                ++lineNumber;
                if (const auto why = violation(folder, line))
                    ADD_FAILURE() << root.relativeFilePath(path).toStdString() << ":" << lineNumber << ": "
                                  << why->toStdString();
            }
        }
    }
    EXPECT_GT(files, 0);
}

// A folder of program sources that the table does not name would escape the check.
TEST(Layering, EveryFolderOfProgramSourcesIsInTheTable)
{
    const QDir root(QStringLiteral(MINGJING_SOURCE_DIR));
    const std::set<QString> notProgram{QStringLiteral("tests"), QStringLiteral("bench"),
                                       QStringLiteral("fuzz"), QStringLiteral("tools"),
                                       QStringLiteral("build")};
    for (const QString& folder : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (notProgram.count(folder) || folder.startsWith(u'.') || folder.startsWith(QStringLiteral("build")))
            continue;
        const bool hasSources = !QDir(root.filePath(folder))
                                     .entryList({QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files)
                                     .isEmpty();
        if (hasSources) {
            EXPECT_TRUE(allowedIncludes().count(folder))
                << folder.toStdString() << " is not in the layer table";
        }
    }
}

// Every line of the sources of a folder, with where it stands.
struct SourceLine
{
    QString file; // relative to the source root
    int number = 0;
    QString text;
};

std::vector<SourceLine> sourceLines(const QString& folder)
{
    const QDir root(QStringLiteral(MINGJING_SOURCE_DIR));
    std::vector<SourceLine> lines;
    QDirIterator it(root.filePath(folder), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        int number = 0;
        while (!file.atEnd())
            lines.push_back({root.relativeFilePath(path), ++number, QString::fromUtf8(file.readLine())});
    }
    return lines;
}

// The string literals of a line of C++ outside its comment, roughly: enough for sources that
// keep a literal on one line.
QStringList stringLiterals(const QString& line)
{
    QStringList literals;
    QString current;
    bool inside = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (!inside && c == u'/' && i + 1 < line.size() && line[i + 1] == u'/')
            break;
        if (!inside && c == u'\'') {
            // A character literal, '"' among them.
            for (++i; i < line.size() && line[i] != u'\''; ++i)
                i += line[i] == u'\\' ? 1 : 0;
            continue;
        }
        if (inside && c == u'\\') {
            current += c;
            if (++i < line.size())
                current += line[i];
            continue;
        }
        if (c == u'"') {
            if (inside)
                literals.append(current);
            current.clear();
            inside = !inside;
            continue;
        }
        if (inside)
            current += c;
    }
    return literals;
}

bool holdsHan(const QString& text)
{
    for (const char32_t c : text.toUcs4()) {
        if ((c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x2FFFF))
            return true;
    }
    return false;
}

} // namespace

// The core speaks in data: the texts people read are made by the front ends, so no string of the
// core is in a language (the product's name aside).
TEST(CoreSpeaksInData, NoHanTextInTheCoresStrings)
{
    EXPECT_TRUE(
        holdsHan(stringLiterals(QStringLiteral(R"(x = QStringLiteral("搜索完成"); // 注释)")).join(u' ')));
    EXPECT_FALSE(holdsHan(stringLiterals(QStringLiteral(R"(x = 1; // "搜索完成")")).join(u' ')));
    const QString productName = QStringLiteral("棠岚名镜");
    for (const char* folder : {"base", "analysis", "engine"}) {
        for (const SourceLine& line : sourceLines(QString::fromUtf8(folder))) {
            for (const QString& literal : stringLiterals(line.text)) {
                if (literal != productName && holdsHan(literal))
                    ADD_FAILURE() << line.file.toStdString() << ":" << line.number << ": "
                                  << literal.toStdString();
            }
        }
    }
}

// Long work runs on a thread of its own; no part of the programs spins the event loop by hand.
TEST(CoreSpeaksInData, NoProgramProcessesEventsByHand)
{
    for (const auto& [folder, allowed] : allowedIncludes()) {
        (void)allowed;
        for (const SourceLine& line : sourceLines(folder)) {
            if (line.text.contains(QStringLiteral("processEvents")))
                ADD_FAILURE() << line.file.toStdString() << ":" << line.number;
        }
    }
}

// The window's helpers take the parts they need; only the program's start-up knows the window.
TEST(CoreSpeaksInData, OnlyTheStartUpKnowsTheMainWindow)
{
    const std::set<QString> knowing{QStringLiteral("app/MainWindow.cpp"), QStringLiteral("app/MainWindow.h"),
                                    QStringLiteral("app/WindowProgram.cpp")};
    for (const SourceLine& line : sourceLines(QStringLiteral("app"))) {
        if (line.text.contains(QStringLiteral("#include \"MainWindow.h\"")) && !knowing.count(line.file))
            ADD_FAILURE() << line.file.toStdString() << ":" << line.number;
    }
}
