#pragma once

#include <QtGlobal>

// The text editor is offered files of at most 1 MiB; a file of exactly 1,048,576 bytes passes.
constexpr qint64 TextEditorMaxFileBytes = 1024 * 1024;

constexpr bool fitsTextEditor(qint64 sizeBytes)
{
    return sizeBytes <= TextEditorMaxFileBytes;
}
