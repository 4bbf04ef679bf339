#pragma once

#include "ShellServices.h"

#include <QByteArray>

// Gives a file a new name in one step that never replaces an existing file; on failure nothing
// has changed and the error holds the system's words. A folder at the old path is refused: it has
// taken the place of the file that was meant.
ShellServices::Outcome renameWithoutReplacing(const QByteArray& from, const QByteArray& to);

// The same through a hard link and the removal of the old name, for file systems whose rename
// cannot refuse an existing target. Exposed for its tests.
ShellServices::Outcome renameByLinking(const QByteArray& from, const QByteArray& to);
