#pragma once

#include "engine/EntryListReader.h"
#include "engine/SearchRun.h"

#include <QString>
#include <QStringList>

// Every text the command line writes for people, in one place: what the core reports as data
// becomes words here. The list formats take their column names and marks from here too.
namespace clitexts {

QString refusal(RunRefusal refusal);
// A folder or file the walk could not read, with the system's reason.
QString unreadable(const QString& path, int error);
// A duration in whole seconds: "0秒", "1分钟15秒", "1小时0分钟0秒".
QString elapsed(qint64 seconds);
// The line under a text table: folders searched, time taken and rows printed.
QString textFooter(qsizetype folderCount, qint64 elapsedSeconds, qsizetype rows);

// The pattern text that stands for every entry of the pattern list, in every language.
QString everyListedPatternWord();
// The type text of files the system does not describe.
QString genericFileType();
// After the audio file of a cue sheet that is not beside it.
QString missingAudioMark();
// Before the size text of a size group's header.
QString sizeHeaderPrefix();
// The columns of the CSV lists, and the mark of a group's header row.
QStringList csvColumns();
QString csvGroupHeaderMark();
// The marks of the TSV records, which are the same in every language: the TSV output is a stored
// format that --from-list reads back, whatever language printed it.
QString tsvMissingAudioMark();
QString tsvSizeHeaderPrefix();
// The column titles of the text tables: name, extension, size, folder, other.
QStringList tableTitles();

// Protected folders (--protect): the title of the protect field in the CSV and text lists, the
// mark of a protected member, and the warning for a folder that is not there.
QString protectedColumnTitle();
QString protectedMark();
QString missingProtectedFolder(const QString& folder);
// The content comparison.
// The title of the column of content sets.
QString contentColumnTitle();
// A member's field: its set number, empty for every other mark.
QString contentSetField(const ContentMark& mark);
// The hash cache was faulty and has been replaced.
QString contentCacheReset(const ContentCacheReset& reset);

// Lists read with --from-list: what is wrong with a line, its field named ("field 2 (base name):
// a backslash ends the field ..."), without the line's number.
QString listFault(const EntryListError& error);
// The name of standard input in a message.
QString standardInputName();
// Which list of several a message is about, after its name: " (list 2 of 3)".
QString whichList(qsizetype number, qsizetype count);
// A list that could not be opened or read.
QString unreadableList(const QString& name, const QString& reason);
// A refused line of a list: "a.tsv (list 1 of 2): line 5: ...".
QString refusedListLine(const QString& name, const QString& which, qint64 line, const QString& fault);

} // namespace clitexts
