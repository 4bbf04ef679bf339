#pragma once

#include "base/FileEntry.h"

#include <QHash>
#include <QIcon>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

// The row icons of the window: one image per icon key ("K" + extension + "." + type description),
// fetched from the icon theme the first time the key is met and kept for the window's life. Keys
// are matched without regard to letter case.
class FileIconCache
{
public:
    // Gives the icon of the file at a path; a null icon when there is none.
    using Fetch = std::function<QIcon(const QString& path)>;

    // The default fetch asks the MIME database for the type of the file name and the icon theme
    // for its icon.
    FileIconCache();
    explicit FileIconCache(Fetch fetch);

    static QString iconKey(const QString& extension, const QString& fileType);
    static QIcon themeIconForPath(const QString& path);

    // The image number of the key (from 0), or -1. Fetches the icon once per key; a fetch that gives
    // no icon stores nothing, so the next row with the key tries again.
    int indexFor(const QString& key, const QString& path);
    int find(const QString& key) const;

    // Image numbers for every entry of a run, in entry order (-1 where there is none).
    std::shared_ptr<const std::vector<int>> indexesFor(const FileEntryList& entries);

    QIcon icon(int index) const;
    // The picture the image list starts with ("Image1"): no key finds it and no row is given it.
    void setDefaultImage(const QIcon& image) { m_defaultImage = image; }
    QIcon defaultImage() const { return m_defaultImage; }
    int count() const { return static_cast<int>(m_icons.size()); }
    int fetchCount() const { return m_fetchCount; }

private:
    Fetch m_fetch;
    QHash<QString, int> m_indexByFoldedKey;
    std::vector<QIcon> m_icons;
    int m_fetchCount = 0;
    QIcon m_defaultImage;
};
