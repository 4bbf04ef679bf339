#pragma once

#include "ShellServices.h"

// Puts a trashed file back where it was: exactly the item that was trashed (its identity is
// compared first), never replacing anything that now stands at the original path, with the
// missing folders on the way made again. On success the item's trash information file goes;
// on failure the item stays in the trash as it was and the error holds the system's words.
ShellServices::Outcome restoreTrashedItem(const ShellServices::TrashedItem& item);
