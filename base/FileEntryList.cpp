/*
 * Keeps a long list of files compactly. Each file is a small record that points by number at a
 * shared folder and a shared pair of extension and file type, and by offset at its name in large
 * blocks; full paths, base names and size texts are made again when asked for. A file that does
 * not suit this form is kept as a complete FileEntry, reached through the record's extra number,
 * so the text accessors look there before using the other fields. A folder must be added before
 * appendFile can take its number; push_back sees to that itself. Stamps, once kept, run parallel
 * to the records.
 */
#include "FileEntry.h"

#include "SizeText.h"
#include "TextUtil.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

constexpr unsigned BlockShift = 20; // a block of names holds a million characters
// 1048576, a power of two, so that an offset splits by shift and mask: offset 1048580 is position
// 4 of block 1.
constexpr std::uint64_t BlockChars = std::uint64_t{1} << BlockShift;
// Extension numbers a record holds; files of later pairs are kept whole.
constexpr int RecordExtensions = std::numeric_limits<std::uint16_t>::max() + 1;

// The name without its extension, as the walk splits a name: at the last dot, unless nothing
// follows it.
QStringView baseOfName(QStringView name)
{
    // "a.tar.gz" gives "a.tar", "name." stays whole, and ".profile" gives an empty base name
    // because its only dot comes first.
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 || dot == name.size() - 1 ? name : name.first(dot);
}

// Whether fullPath is folder and name joined as text::joinFolderAndName joins them (one "/",
// never doubled after a folder that ends in one), without making the joined text.
bool joinsToFullPath(const QString& folder, QStringView name, const QString& fullPath)
{
    // The characters of name are not compared here: push_back cuts name from the end of fullPath,
    // so matching start, length and separator prove the join. "/a" and "b.txt" need 2 + 1 + 5 = 8
    // characters, as "/a/b.txt" has.
    if (folder.isEmpty() || !fullPath.startsWith(folder))
        return false;
    const qsizetype separator = folder.endsWith(u'/') ? 0 : 1;
    if (fullPath.size() != folder.size() + separator + name.size())
        return false;
    // The length check above guarantees that this position exists when a separator is expected.
    return separator == 0 || fullPath.at(folder.size()) == u'/';
}

// The NUL between the two texts keeps pairs apart that would otherwise join alike, such as "ab"
// with "c" and "a" with "bc".
QString extensionKey(const QString& extension, const QString& fileType)
{
    return extension + QChar(u'\0') + fileType;
}

// Accessors that return a reference need an object that outlives the call when a file has no such
// text.
const QString& emptyText()
{
    static const QString empty;
    return empty;
}

} // namespace

FileEntryList::FileEntryList() = default;

FileEntryList::FileEntryList(std::initializer_list<FileEntry> entries)
{
    reserve(entries.size());
    for (const FileEntry& entry : entries)
        push_back(entry);
}
FileEntryList::~FileEntryList() = default;
FileEntryList::FileEntryList(FileEntryList&& other) noexcept = default;
FileEntryList& FileEntryList::operator=(FileEntryList&& other) noexcept = default;

FileEntryList::FileEntryList(const FileEntryList& other)
{
    copyFrom(other);
}

FileEntryList& FileEntryList::operator=(const FileEntryList& other)
{
    if (this != &other) {
        // The copy is finished before this list is touched, so if copying throws, the old contents
        // remain; the move that follows cannot throw.
        FileEntryList copy(other);
        *this = std::move(copy);
    }
    return *this;
}

// Must run on an empty list, since extras and name blocks are appended. Both own memory through
// unique pointers and so are duplicated one by one. Blocks keep their order and full size, which
// lets the copied records use their name offsets unchanged.
void FileEntryList::copyFrom(const FileEntryList& other)
{
    m_records = other.m_records;
    m_folders = other.m_folders;
    m_extensions = other.m_extensions;
    m_extras.reserve(other.m_extras.size());
    for (const Extra& extra : other.m_extras)
        m_extras.push_back({extra.cueAudio, extra.nativePath,
                            extra.whole ? std::make_unique<FileEntry>(*extra.whole) : nullptr,
                            extra.cueAudioMissing});
    for (const auto& block : other.m_nameBlocks) {
        m_nameBlocks.push_back(std::make_unique_for_overwrite<char16_t[]>(BlockChars));
        std::memcpy(m_nameBlocks.back().get(), block.get(), BlockChars * sizeof(char16_t));
    }
    m_nameEnd = other.m_nameEnd;
    m_stamps = other.m_stamps;
    m_keepsStamps = other.m_keepsStamps;
    m_folderNumbers = other.m_folderNumbers;
    m_extensionNumbers = other.m_extensionNumbers;
}

// Does not look for an equal path already present, nor enter the new one in m_folderNumbers. The
// number is the index in m_folders and stays valid as more folders are added.
std::int32_t FileEntryList::addFolder(const QString& path)
{
    m_folders.push_back(path);
    return static_cast<std::int32_t>(m_folders.size() - 1);
}

// Returns the index of the pair in m_extensions, adding it when new. The number may grow past what
// a record's 16 bits hold; appendFile checks for that and keeps such files whole.
int FileEntryList::extensionNumber(const QString& extension, const QString& fileType)
{
    // Files of a folder mostly share one extension: the last one answers without a lookup.
    if (!m_extensions.empty() && m_extensions.back().text == extension &&
        m_extensions.back().fileType == fileType)
        return static_cast<int>(m_extensions.size() - 1);
    const QString key = extensionKey(extension, fileType);
    const auto found = m_extensionNumbers.constFind(key);
    if (found != m_extensionNumbers.cend())
        return *found;
    m_extensions.push_back({extension, fileType});
    const int number = static_cast<int>(m_extensions.size() - 1);
    m_extensionNumbers.insert(key, number);
    return number;
}

// Copies the name to the end of the blocks and returns its offset, counted in characters across
// all blocks. The caller must have checked the limits in appendFile: a longer name could exceed a
// block, and a larger offset would be cut to 32 bits.
std::uint32_t FileEntryList::storeName(QStringView name)
{
    const auto length = static_cast<std::uint64_t>(name.size());
    // A name never straddles two blocks.
    if ((m_nameEnd & (BlockChars - 1)) + length > BlockChars ||
        m_nameEnd >> BlockShift >= m_nameBlocks.size()) {
        // Skips the unused rest of the current block. With one block and m_nameEnd at 1048570, a
        // name of 10 characters does not fit, so it starts at 1048576, position 0 of block 1. When
        // the last block is exactly full, m_nameEnd already points at the next one and must not be
        // moved.
        if (m_nameEnd >> BlockShift < m_nameBlocks.size())
            m_nameEnd = ((m_nameEnd >> BlockShift) + 1) << BlockShift;
        m_nameBlocks.push_back(std::make_unique_for_overwrite<char16_t[]>(BlockChars));
    }
    const std::uint64_t offset = m_nameEnd;
    std::memcpy(m_nameBlocks[offset >> BlockShift].get() + (offset & (BlockChars - 1)), name.utf16(),
                length * sizeof(char16_t));
    m_nameEnd += length;
    return static_cast<std::uint32_t>(offset);
}

// Adds one file whose folder and extension numbers came from addFolder and extensionNumber; they
// index the tables without a check. The name is copied, so the caller's view need not outlive the
// call.
void FileEntryList::appendFile(std::int32_t folder, QStringView name, int extension, qint64 sizeBytes,
                               const QString& cueAudio, const QByteArray& nativePath, bool cueAudioMissing)
{
    // The extra BlockChars in the last test leaves room for the characters storeName may skip to
    // reach a new block, so the offset still fits 32 bits. The name limit of 65535 also ensures
    // that a name fits in one block.
    const bool fits = extension < RecordExtensions &&
                      name.size() <= std::numeric_limits<std::uint16_t>::max() &&
                      m_nameEnd + static_cast<std::uint64_t>(name.size()) + BlockChars <
                          std::numeric_limits<std::uint32_t>::max();
    if (!fits) {
        // Beyond what a record holds: kept whole.
        FileEntry whole;
        whole.fullPath =
            text::joinFolderAndName(m_folders[static_cast<std::size_t>(folder)], name.toString());
        whole.baseName = baseOfName(name).toString();
        whole.fileType = m_extensions[static_cast<std::size_t>(extension)].fileType;
        whole.sizeKB = formatSizeKB(sizeBytes);
        whole.folderPath = m_folders[static_cast<std::size_t>(folder)];
        whole.cueAudio = cueAudio;
        whole.cueAudioMissing = cueAudioMissing;
        whole.extension = m_extensions[static_cast<std::size_t>(extension)].text;
        whole.nativePathBytes = nativePath;
        whole.sizeBytes = sizeBytes;
        Record record;
        // The size is set in the record for whole files too, so sizeBytes needs no look at the
        // extras.
        record.sizeBytes = sizeBytes;
        record.extra = static_cast<std::int32_t>(m_extras.size());
        m_extras.push_back({{}, {}, std::make_unique<FileEntry>(std::move(whole)), false});
        m_records.push_back(record);
        if (m_keepsStamps)
            m_stamps.emplace_back();
        return;
    }
    Record record;
    record.sizeBytes = sizeBytes;
    record.folder = folder;
    record.extension = static_cast<std::uint16_t>(extension);
    record.nameLength = static_cast<std::uint16_t>(name.size());
    record.nameOffset = storeName(name);
    // Ordinary files get no extra, which keeps the usual cost down to the record and the name's
    // characters.
    if (!cueAudio.isEmpty() || !nativePath.isEmpty()) {
        record.extra = static_cast<std::int32_t>(m_extras.size());
        m_extras.push_back({cueAudio, nativePath, nullptr, cueAudioMissing});
    }
    m_records.push_back(record);
    // One stamp for each record keeps the two indexes equal; the empty stamp waits for stampLast.
    if (m_keepsStamps)
        m_stamps.emplace_back();
}

// May be called after files were added: those get empty stamps, and later files get theirs as they
// are appended.
void FileEntryList::keepStamps()
{
    if (m_keepsStamps)
        return;
    m_keepsStamps = true;
    m_stamps.resize(m_records.size());
}

// Belongs directly after the append of the file it describes, since it always writes to the last
// one. Without keepStamps it does nothing.
void FileEntryList::stampLast(const FileStamp& stamp)
{
    if (m_keepsStamps && !m_stamps.empty())
        m_stamps.back() = stamp;
}

// Gives an empty stamp, whose known() is false, when stamps are not kept or i is past the end.
FileStamp FileEntryList::stamp(std::size_t i) const
{
    return i < m_stamps.size() ? m_stamps[i] : FileStamp{};
}

// Stores the entry compactly only when its texts can be rebuilt exactly from the record; otherwise
// a complete copy is kept, so that reading it back gives the same texts.
void FileEntryList::push_back(const FileEntry& entry)
{
    // The shape a walk makes: the full path is the folder joined with the name, the base name is
    // the name up to its extension, the size text is the size formatted.
    const qsizetype slash = entry.fullPath.lastIndexOf(u'/');
    // Without a slash, lastIndexOf gives -1 and the name is the whole path; the slash test below
    // then sends the entry to be kept whole.
    const QStringView name = QStringView(entry.fullPath).sliced(slash + 1);
    const bool walkShaped = slash >= 0 && joinsToFullPath(entry.folderPath, name, entry.fullPath) &&
                            baseOfName(name) == entry.baseName &&
                            formatSizeKB(entry.sizeBytes) == entry.sizeKB;
    if (walkShaped) {
        std::int32_t folder = 0;
        // Entries usually come folder by folder, so the last folder is tried before the hash
        // lookup.
        if (!m_folders.empty() && m_folders.back() == entry.folderPath) {
            folder = static_cast<std::int32_t>(m_folders.size() - 1);
        } else {
            const auto found = m_folderNumbers.constFind(entry.folderPath);
            if (found != m_folderNumbers.cend()) {
                folder = *found;
            } else {
                folder = addFolder(entry.folderPath);
                m_folderNumbers.insert(entry.folderPath, folder);
            }
        }
        appendFile(folder, name, extensionNumber(entry.extension, entry.fileType), entry.sizeBytes,
                   entry.cueAudio, entry.nativePathBytes, entry.cueAudioMissing);
        return;
    }
    Record record;
    record.sizeBytes = entry.sizeBytes;
    record.extra = static_cast<std::int32_t>(m_extras.size());
    m_extras.push_back({{}, {}, std::make_unique<FileEntry>(entry), false});
    m_records.push_back(record);
    if (m_keepsStamps)
        m_stamps.emplace_back();
}

// Null for a compact file, including one whose extra holds only cue audio or native bytes; a
// non-negative extra number alone does not mean that the file is whole.
const FileEntry* FileEntryList::wholeOf(const Record& record) const
{
    return record.extra >= 0 ? m_extras[static_cast<std::size_t>(record.extra)].whole.get() : nullptr;
}

// Only for records that are not whole, as the others have no stored name. The view points into a
// block, which never moves or grows, so later appends leave it valid while this list keeps its
// blocks.
QStringView FileEntryList::nameOf(const Record& record) const
{
    const std::uint64_t offset = record.nameOffset;
    const char16_t* block = m_nameBlocks[offset >> BlockShift].get();
    return QStringView(block + (offset & (BlockChars - 1)), record.nameLength);
}

// Builds a complete entry on each call, so code that needs one field does better with that field's
// accessor. The result is a const value: changing it could not change the list.
const FileEntry FileEntryList::operator[](std::size_t i) const
{
    const Record& record = m_records[i];
    if (const FileEntry* whole = wholeOf(record))
        return *whole;
    FileEntry entry;
    entry.fullPath = fullPath(i);
    entry.baseName = baseName(i);
    entry.fileType = fileType(i);
    entry.sizeKB = sizeKB(i);
    entry.folderPath = folderPath(i);
    entry.cueAudio = cueAudio(i);
    entry.cueAudioMissing = cueAudioMissing(i);
    entry.extension = extension(i);
    // Stays empty when no bytes were stored; the fallback to the path as UTF-8 is made in
    // nativePath.
    if (record.extra >= 0)
        entry.nativePathBytes = m_extras[static_cast<std::size_t>(record.extra)].nativePath;
    entry.sizeBytes = record.sizeBytes;
    return entry;
}

QString FileEntryList::fullPath(std::size_t i) const
{
    const Record& record = m_records[i];
    if (const FileEntry* whole = wholeOf(record))
        return whole->fullPath;
    const QString& folder = m_folders[static_cast<std::size_t>(record.folder)];
    const QStringView name = nameOf(record);
    QString path;
    // Room for folder, separator and name at once, so that the appends need no further allocation.
    path.reserve(folder.size() + 1 + name.size());
    path += folder;
    if (!folder.endsWith(u'/'))
        path += u'/';
    path += name;
    return path;
}

// The view refers to text the list holds, not to a new string, so it must not outlive the list.
QStringView FileEntryList::baseNameView(std::size_t i) const
{
    const Record& record = m_records[i];
    if (const FileEntry* whole = wholeOf(record))
        return whole->baseName;
    return baseOfName(nameOf(record));
}

// The reference points into the list's own tables. Copy the text before adding files, since a
// growing table may move its strings.
const QString& FileEntryList::fileType(std::size_t i) const
{
    const Record& record = m_records[i];
    if (const FileEntry* whole = wholeOf(record))
        return whole->fileType;
    return m_extensions[record.extension].fileType;
}

QString FileEntryList::sizeKB(std::size_t i) const
{
    const Record& record = m_records[i];
    if (const FileEntry* whole = wholeOf(record))
        return whole->sizeKB;
    return formatSizeKB(record.sizeBytes);
}

const QString& FileEntryList::folderPath(std::size_t i) const
{
    const Record& record = m_records[i];
    if (const FileEntry* whole = wholeOf(record))
        return whole->folderPath;
    return m_folders[static_cast<std::size_t>(record.folder)];
}

const QString& FileEntryList::cueAudio(std::size_t i) const
{
    const Record& record = m_records[i];
    if (record.extra < 0)
        return emptyText();
    const Extra& extra = m_extras[static_cast<std::size_t>(record.extra)];
    return extra.whole ? extra.whole->cueAudio : extra.cueAudio;
}

bool FileEntryList::cueAudioMissing(std::size_t i) const
{
    const Record& record = m_records[i];
    if (record.extra < 0)
        return false;
    const Extra& extra = m_extras[static_cast<std::size_t>(record.extra)];
    return extra.whole ? extra.whole->cueAudioMissing : extra.cueAudioMissing;
}

const QString& FileEntryList::extension(std::size_t i) const
{
    const Record& record = m_records[i];
    if (const FileEntry* whole = wholeOf(record))
        return whole->extension;
    return m_extensions[record.extension].text;
}

qint64 FileEntryList::sizeBytes(std::size_t i) const
{
    return m_records[i].sizeBytes;
}

// Stored bytes come first because a name that is not valid UTF-8 cannot be recovered from its
// decoded text. Otherwise the path's text, encoded as UTF-8, is the path.
QByteArray FileEntryList::nativePath(std::size_t i) const
{
    const Record& record = m_records[i];
    if (record.extra >= 0) {
        const Extra& extra = m_extras[static_cast<std::size_t>(record.extra)];
        if (extra.whole)
            return extra.whole->nativePath();
        if (!extra.nativePath.isEmpty())
            return extra.nativePath;
    }
    return fullPath(i).toUtf8();
}

// Lets a caller work with a path without joining it. On false the file is kept whole, folder and
// name are left untouched, and fullPath must be used instead.
bool FileEntryList::pathParts(std::size_t i, QStringView& folder, QStringView& name) const
{
    const Record& record = m_records[i];
    if (wholeOf(record))
        return false;
    folder = m_folders[static_cast<std::size_t>(record.folder)];
    name = nameOf(record);
    return true;
}

// Equal numbers mean the same folder, but different numbers do not prove different folders, as
// addFolder accepts a path twice. Files kept whole give -1 whatever their folder.
std::int32_t FileEntryList::folderNumber(std::size_t i) const
{
    const Record& record = m_records[i];
    return wholeOf(record) ? -1 : record.folder;
}

void FileEntryList::keepIf(const std::function<bool(std::size_t i)>& keep)
{
    // Names and extras of dropped files stay where they are; only the records move.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_records.size(); ++i) {
        // The kept count never passes i, so the record at i is still in its old place when keep
        // asks about it. Keeping files 0 and 2 of three moves record 2 to slot 1 and leaves a size
        // of 2.
        if (keep(i)) {
            if (!m_stamps.empty())
                m_stamps[kept] = m_stamps[i];
            m_records[kept++] = m_records[i];
        }
    }
    m_records.resize(kept);
    if (!m_stamps.empty())
        m_stamps.resize(kept);
}

// An estimate: name blocks count in full however little is used, while the extension table, the
// lookup hashes and the texts inside extras are left out.
std::size_t FileEntryList::memoryBytes() const
{
    std::size_t bytes =
        m_records.capacity() * sizeof(Record) + m_nameBlocks.size() * BlockChars * sizeof(char16_t);
    bytes += m_folders.capacity() * sizeof(QString) + m_extras.capacity() * sizeof(Extra);
    bytes += m_stamps.capacity() * sizeof(FileStamp);
    for (const QString& folder : m_folders)
        bytes += static_cast<std::size_t>(folder.capacity()) * sizeof(QChar);
    return bytes;
}
