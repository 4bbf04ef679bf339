#pragma once

#include "ShellServices.h"

#include <QByteArray>

#include <functional>

// Gives a file a new name in one step that never replaces an existing file; on failure nothing
// has changed and the error holds the system's words. A folder at the old path is refused: it has
// taken the place of the file that was meant.
ShellServices::Outcome renameWithoutReplacing(const QByteArray& from, const QByteArray& to);

// The same through a hard link and the removal of the old name, for file systems whose rename
// cannot refuse an existing target. The old name is removed only while it still names the file
// that was linked; otherwise the new name is removed again and the rename fails. Exposed for its
// tests, which pass afterLinking to act as another program would between the two steps.
ShellServices::Outcome renameByLinking(const QByteArray& from, const QByteArray& to,
                                       const std::function<void()>& afterLinking = {});
