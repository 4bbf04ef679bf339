/*
 * Builds file entries and shared read-only entry lists for the list tests, straight from the
 * values given.
 */
#pragma once

#include "base/FileEntry.h"
#include "base/SimilarEntries.h"

#include <memory>

// Entries as a run collects them, made without a disk.
inline FileEntry fileEntry(const QString& folder, const QString& baseName, const QString& extensionOnDisk,
                           qint64 sizeBytes, const QString& sizeText)
{
    FileEntry entry;
    entry.folderPath = folder;
    entry.baseName = baseName;
    entry.extension = extensionOnDisk.toLower();
    // The path keeps the extension's case while extension and fileType lower it: MP3 gives
    // /m/阿.MP3 but mp3. Without an extension no dot is added.
    entry.fullPath =
        folder + u'/' + baseName + (extensionOnDisk.isEmpty() ? QString() : u'.' + extensionOnDisk);
    entry.fileType = extensionOnDisk.isEmpty() ? QStringLiteral("文件") : extensionOnDisk.toLower() + u'类';
    entry.sizeBytes = sizeBytes;
    entry.sizeKB = sizeText;
    return entry;
}

inline std::shared_ptr<const FileEntryList> entryList(FileEntryList entries)
{
    return std::make_shared<const FileEntryList>(std::move(entries));
}
