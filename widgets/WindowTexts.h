#pragma once

#include "base/RunObserver.h"
#include "base/RunOptions.h"

#include <QString>
#include <QStringList>
#include <QStringView>

// The texts the window makes of what the core reports as data, in one place for every part of
// the window.
namespace windowtexts {

QString refusal(RunRefusal refusal);
// A folder or file the walk could not read, with the system's reason.
QString unreadable(const QString& path, int error);
// A duration in whole seconds: "0秒", "1分钟15秒", "1小时0分钟0秒".
QString elapsed(qint64 seconds);
// The status line of the walk at a folder.
QString folderStatus(WalkStatus status, const QString& folder);
// The status line's text before a name a pass examines.
QString nameStatusPrefix(NameActivity activity);
// The status line and the message at the end of a run.
QString completionStatus(const RunSummary& summary);
QString completionMessage(const RunSummary& summary);

// The pattern text that stands for every entry of the pattern list.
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

// Protected folders: the dialog, the mark of a protected file in panel 1, and what the actions
// say when they leave protected files alone.
QString protectedFoldersTitle();
QString addProtectedFolder();
QString removeProtectedFolder();
QString closeProtectedFolders();
QString chooseProtectedFolder();
QString protectedMark();
// Panel 1 for the current row of a protected file.
QString protectedRowStatus(const QString& path);
QString protectedFilesNotDeleted(int count);
QString onlyProtectedFilesSelected();
QString protectedFileNotRenamed();
QString groupsLosingEveryFile(int groups);
// The content comparison.
// The check box of the option and the title of the similar list's column.
QString compareContentOption();
QString contentColumnTitle();
// A member's mark: "相同N", "唯一", "无法读取", or nothing.
QString contentMark(const ContentMark& mark);
// The reason an unreadable member could not be read, for its tooltip; empty for other marks.
QString contentMarkTip(const ContentMark& mark);
// The status line while files are read, with the rate.
QString contentProgress(const ContentProgress& progress);
// The hash cache was faulty and has been replaced.
QString contentCacheReset(const ContentCacheReset& reset);
// The delete question's line about files with no identical copy left in their group.
QString withoutIdenticalCopy(int files);
// The per-folder error message's check box, and the one message at the end of a run that gathered
// the later errors instead of asking (their lines follow it).
QString stopAskingThisSearch();
QString gatheredUnreadable(int count);

// What a screen reader reads for the window's controls, by their object names ("rootBox"), and
// the descriptions of the lists; empty for a name it does not know.
QString accessibleName(QStringView objectName);
QString accessibleDescription(QStringView objectName);

} // namespace windowtexts
