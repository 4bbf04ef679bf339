#include "CliOptions.h"
#include "CliRunHost.h"
#include "CliTexts.h"
#include "ListInput.h"
#include "ListPrinter.h"
#include "base/FileSystem.h"
#include "base/InterfaceLanguage.h"
#include "engine/LargeBlocks.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// The reason the first write to standard output outside the printer failed, 0 while none has.
int outputError = 0;

void printTo(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    const size_t size = static_cast<size_t>(bytes.size());
    errno = 0;
    if (std::fwrite(bytes.constData(), 1, size, stream) != size && stream == stdout && outputError == 0)
        outputError = errno != 0 ? errno : EIO;
}

// Closes standard output before the exit status is given. Output that did not all reach its file
// (a full disk, a file-size limit) makes the run fail: a list cut short must not pass for a whole
// one in the next step of a script.
int finishOutput(int status, int printerError = 0)
{
    int error = printerError != 0 ? printerError : outputError;
    const bool flagged = std::ferror(stdout) != 0;
    errno = 0;
    if ((std::fclose(stdout) != 0 || flagged) && error == 0)
        error = errno != 0 ? errno : EIO;
    if (error == 0)
        return status;
    printTo(stderr, QStringLiteral("mingjing-cli: ") +
                        QCoreApplication::translate("CliMain", "无法写入标准输出：%1")
                            .arg(QString::fromLocal8Bit(std::strerror(error))) +
                        u'\n');
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    keepLargeBlocksOutOfTheHeap();
    QCoreApplication app(argc, argv);
    // Help, messages, table titles and the type descriptions follow the system's language.
    useInterfaceLanguage(systemInterfaceLanguage());

    const CliParse parse = parseCliArguments(QCoreApplication::arguments().mid(1));
    if (!parse.error.isEmpty()) {
        printTo(stderr, QStringLiteral("mingjing-cli: ") + parse.error + u'\n' +
                            QCoreApplication::translate("CliMain",
                                                        "请尝试执行“mingjing-cli --help”来获取更多信息。") +
                            u'\n');
        return 2;
    }
    const CliOptions& options = parse.options;
    if (options.help) {
        printTo(stdout, cliUsage());
        return finishOutput(0);
    }
    if (options.version) {
        printTo(stdout, cliVersionText());
        return finishOutput(0);
    }

    // A list is read whole before the run, so that a faulty line prints no part of a list.
    ListInput listInput;
    QElapsedTimer readClock;
    readClock.start();
    const bool fromList = !options.fromLists.isEmpty();
    if (fromList) {
        if (const std::optional<QString> fault = readListInput(options.fromLists, listInput)) {
            printTo(stderr, QStringLiteral("mingjing-cli: ") + *fault + u'\n');
            return 2;
        }
    }
    const qint64 readMilliseconds = readClock.elapsed();

    RunState state;
    CliRunHost host(options);
    PosixFileSystem fs;
    ListPrinter printer(stdout);
    const bool all = options.list == CliOptions::ListChoice::All;
    // The all-files list in TSV is written as the walk finds it, while the walk waits for folders.
    if (all && options.format == CliOptions::Format::Tsv)
        host.streamAllFilesTo(&printer);
    // Fields at the end of each similar-list record, each only when its option is given.
    if (options.content)
        printer.addSimilarField(
            {clitexts::contentColumnTitle(), [](const SimilarEntries& similar, std::size_t row) {
                 return clitexts::contentSetField(similar.contentMark(row));
             }});
    if (!options.protectedFolders.isEmpty())
        printer.addSimilarField(
            {clitexts::protectedColumnTitle(), [&host](const SimilarEntries& similar, std::size_t row) {
                 const std::vector<char>* marks = host.protectedMarks();
                 const std::int32_t entry = similar[row].entry;
                 const bool marked = marks && entry >= 0 && static_cast<std::size_t>(entry) < marks->size() &&
                                     (*marks)[static_cast<std::size_t>(entry)];
                 return marked ? clitexts::protectedMark() : QString();
             }});
    const RunOptions runOptions = host.runOptions();
    const RunSummary summary = fromList ? performListRun(state, runOptions, host,
                                                         std::move(listInput.entries), listInput.folderCount)
                                        : performSearchRun(state, runOptions, host, fs);
    if (!summary.started)
        return 2;

    const FileEntryList empty;
    const FileEntryList& entries = host.entries() ? *host.entries() : empty;
    if (options.format == CliOptions::Format::Tsv) {
        if (all)
            printer.tsvAll(entries, host.streamedCount());
        else if (host.similar())
            printer.tsvSimilar(entries, *host.similar());
    } else if (options.format == CliOptions::Format::Csv) {
        // The column names come even when the list is empty, as in the window's export.
        const SimilarEntries noGroups;
        if (all)
            printer.csvAll(entries);
        else
            printer.csvSimilar(entries, host.similar() ? *host.similar() : noGroups);
    } else {
        if (all)
            printer.textAll(entries);
        else if (host.similar())
            printer.textSimilar(entries, *host.similar());
        const qsizetype rows = all ? static_cast<qsizetype>(entries.size())
                                   : static_cast<qsizetype>(host.similar() ? host.similar()->size() : 0);
        printer.line(clitexts::textFooter(summary.folderCount, summary.elapsedSeconds, rows));
    }
    printer.flush();
    if (options.stats) {
        if (fromList)
            printTo(stderr, QStringLiteral("list read: %1 ms\n").arg(readMilliseconds));
        printTo(stderr,
                QStringLiteral("folders: %1\nfiles: %2\nsimilar rows: %3\nwalk: %4 ms\nanalysis: %5 ms\n")
                    .arg(summary.folderCount)
                    .arg(entries.size())
                    .arg(host.similar() ? host.similar()->size() : 0)
                    .arg(host.walkMilliseconds())
                    .arg(host.analysisMilliseconds() - summary.contentMilliseconds));
        if (options.content)
            printTo(stderr,
                    QStringLiteral("content files: %1\ncontent read: %2 bytes\ncontent cached: %3 files\n"
                                   "content: %4 ms\n")
                        .arg(summary.contentFiles)
                        .arg(summary.contentBytesRead)
                        .arg(summary.contentCachedFiles)
                        .arg(summary.contentMilliseconds));
        if (host.protectedMarks())
            printTo(stderr, QStringLiteral("protect: %1 ms\n").arg(host.protectMilliseconds()));
    }
    return finishOutput(0, printer.writeError());
}
