/*
 * Hands out small image numbers for file icons, so that rows store an int and icon() turns it back
 * into a picture. Folded keys map to positions in m_icons, which only grows, so a number once
 * given stays valid. indexesFor() works through a whole run and calls indexFor() for pairs it has
 * no number for yet; that in turn calls the fetch function for unknown keys.
 */
#include "FileIconCache.h"

#include "base/TextUtil.h"

#include <QApplication>
#include <QMimeDatabase>
#include <QStyle>

#include <utility>

FileIconCache::FileIconCache() : FileIconCache(&FileIconCache::themeIconForPath) {}

FileIconCache::FileIconCache(Fetch fetch) : m_fetch(std::move(fetch)) {}

QString FileIconCache::iconKey(const QString& extension, const QString& fileType)
{
    // For example, "mp3" with type "Audio" gives "Kmp3.Audio".
    return QStringLiteral("K") + extension + u'.' + fileType;
}

QIcon FileIconCache::themeIconForPath(const QString& path)
{
    if (path.isEmpty())
        return {};
    static const QMimeDatabase database;
    // MatchExtension judges by the name alone, so the file is not opened and need not exist.
    const QMimeType type = database.mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    QIcon icon = QIcon::fromTheme(type.iconName());
    if (icon.isNull())
        icon = QIcon::fromTheme(type.genericIconName());
    // The last resort is the style's plain file icon, which needs a running application.
    if (icon.isNull() && qApp)
        icon = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    return icon;
}

int FileIconCache::find(const QString& key) const
{
    return m_indexByFoldedKey.value(text::foldCase(key), -1);
}

int FileIconCache::indexFor(const QString& key, const QString& path)
{
    const QString folded = text::foldCase(key);
    if (const auto found = m_indexByFoldedKey.constFind(folded); found != m_indexByFoldedKey.constEnd())
        return found.value();
    // Failed fetches are counted too.
    ++m_fetchCount;
    const QIcon icon = m_fetch(path);
    if (icon.isNull())
        return -1;
    // The size before the push is the new icon's position.
    const int index = static_cast<int>(m_icons.size());
    m_icons.push_back(icon);
    m_indexByFoldedKey.insert(folded, index);
    return index;
}

std::shared_ptr<const std::vector<int>> FileIconCache::indexesFor(const FileEntryList& entries)
{
    auto indexes = std::make_shared<std::vector<int>>();
    indexes->reserve(entries.size());
    // Type descriptions follow the extension, so a run has few distinct pairs: remember them here
    // instead of building and folding a key per entry.
    QHash<std::pair<QString, QString>, int> byPair;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::pair<QString, QString> pair{entries.extension(i), entries.fileType(i)};
        // Pairs are compared with letter case here, so "JPG" and "jpg" take two entries, yet
        // indexFor() folds both to the same image.
        auto known = byPair.constFind(pair);
        if (known == byPair.constEnd()) {
            const int index = indexFor(iconKey(pair.first, pair.second), entries.fullPath(i));
            // A failed fetch is tried again by the next entry of the pair.
            if (index < 0) {
                indexes->push_back(-1);
                continue;
            }
            known = byPair.insert(pair, index);
        }
        indexes->push_back(known.value());
    }
    return indexes;
}

QIcon FileIconCache::icon(int index) const
{
    // A row without an icon can pass its -1 straight in and gets a null icon.
    if (index < 0 || index >= count())
        return {};
    return m_icons[static_cast<std::size_t>(index)];
}
