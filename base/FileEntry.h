#pragma once

#include "FileIdentity.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

// One found file as the lists, the actions and the command line see it: seven texts in the order
// the lists and the command line use them.
struct FileEntry
{
    QString fullPath;
    QString baseName;
    QString fileType;
    QString sizeKB;
    QString folderPath;
    QString cueAudio;
    QString extension;

    // The bytes of the path on disk when they differ from fullPath in UTF-8 (a name that is not
    // valid UTF-8 is shown decoded, but every action must reach exactly this file).
    QByteArray nativePathBytes;
    qint64 sizeBytes = -1;
    // The audio file the cue sheet names is not beside it; the front ends mark cueAudio so.
    bool cueAudioMissing = false;

    QByteArray nativePath() const { return nativePathBytes.isEmpty() ? fullPath.toUtf8() : nativePathBytes; }

    bool operator==(const FileEntry&) const = default;
};

// The found files of a run. A million files are kept as small records: the folder's number, the
// name in one block of text shared by the whole run, the number of the extension and its type, and
// the size; the seven texts of a file are made from them when asked for. The folder, extension and
// type texts are kept once and shared. A record of another shape (a list read back that a walk
// would not have made) is kept whole beside them, so every record reads back exactly as it went in.
class FileEntryList
{
public:
    FileEntryList();
    FileEntryList(std::initializer_list<FileEntry> entries);
    ~FileEntryList();
    FileEntryList(FileEntryList&& other) noexcept;
    FileEntryList& operator=(FileEntryList&& other) noexcept;
    FileEntryList(const FileEntryList& other);
    FileEntryList& operator=(const FileEntryList& other);

    std::size_t size() const { return m_records.size(); }
    bool empty() const { return m_records.empty(); }
    void reserve(std::size_t files) { m_records.reserve(files); }

    // The walk's way in: each folder once, then its files.
    std::int32_t addFolder(const QString& path);
    // The number of an extension (as the lists show it) with its type text; each pair is kept once.
    // A record holds the first 65,536 numbers; a file of a later pair is kept whole.
    int extensionNumber(const QString& extension, const QString& fileType);
    // `name` is the file's name as shown, extension included; `nativePath` is given only when the
    // bytes of the path on disk are not the shown path's UTF-8.
    void appendFile(std::int32_t folder, QStringView name, int extension, qint64 sizeBytes,
                    const QString& cueAudio = {}, const QByteArray& nativePath = {},
                    bool cueAudioMissing = false);
    // Any record, kept exactly; one of the shape a walk makes is kept as compactly as appendFile.
    void push_back(const FileEntry& entry);

    // From now on the list keeps the stamp appendFile is given with each file (a run that will
    // compare contents wants them; others spare the room). Files appended before, and records
    // given whole, have an unknown stamp.
    void keepStamps();
    // Sets the stamp of the file appended last, when the list keeps stamps.
    void stampLast(const FileStamp& stamp);
    // What the walk saw of the file; unknown when the list keeps no stamps or has none for it.
    FileStamp stamp(std::size_t i) const;

    // The whole record, its texts made from the compact form. A copy: changing it changes
    // nothing in the list, which const says to the compiler.
    const FileEntry operator[](std::size_t i) const;

    QString fullPath(std::size_t i) const;
    QString baseName(std::size_t i) const { return baseNameView(i).toString(); }
    // Valid while the list lives unchanged.
    QStringView baseNameView(std::size_t i) const;
    const QString& fileType(std::size_t i) const;
    QString sizeKB(std::size_t i) const;
    const QString& folderPath(std::size_t i) const;
    const QString& cueAudio(std::size_t i) const;
    bool cueAudioMissing(std::size_t i) const;
    const QString& extension(std::size_t i) const;
    qint64 sizeBytes(std::size_t i) const;
    // The bytes of the file's path on disk.
    QByteArray nativePath(std::size_t i) const;
    // The full path of a file kept as a record in its two parts, the folder and the name, for a
    // writer that puts them out without joining them; false for a record kept whole.
    bool pathParts(std::size_t i, QStringView& folder, QStringView& name) const;
    // The number of the file's folder, shared by every file of that folder; -1 for a record kept
    // whole. Numbers run from 0 to folderCount() - 1.
    std::int32_t folderNumber(std::size_t i) const;
    std::size_t folderCount() const { return m_folders.size(); }

    // Walks the whole records in order; each is made when reached, so a reference to one lasts
    // only while the loop is on it.
    class const_iterator
    {
    public:
        using value_type = FileEntry;
        using difference_type = std::ptrdiff_t;

        const_iterator() = default;
        const_iterator(const FileEntryList* list, std::size_t i) : m_list(list), m_i(i) {}
        const FileEntry operator*() const { return (*m_list)[m_i]; }
        const_iterator& operator++()
        {
            ++m_i;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++m_i;
            return before;
        }
        bool operator==(const const_iterator& other) const { return m_i == other.m_i; }

    private:
        const FileEntryList* m_list = nullptr;
        std::size_t m_i = 0;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    // Keeps the files the predicate accepts, in their order.
    void keepIf(const std::function<bool(std::size_t i)>& keep);

    // The bytes the list holds, for the benchmarks.
    std::size_t memoryBytes() const;

private:
    struct Record
    {
        qint64 sizeBytes = -1;
        std::uint32_t nameOffset = 0;
        std::int32_t folder = 0;
        std::uint16_t nameLength = 0;
        std::uint16_t extension = 0;
        std::int32_t extra = -1; // index into m_extras: a cue text, path bytes, or the whole record
    };
    struct Extension
    {
        QString text;
        QString fileType;
    };
    struct Extra
    {
        QString cueAudio;
        QByteArray nativePath;
        std::unique_ptr<FileEntry> whole;
        bool cueAudioMissing = false;
    };

    std::uint32_t storeName(QStringView name);
    QStringView nameOf(const Record& record) const;
    const FileEntry* wholeOf(const Record& record) const;
    void copyFrom(const FileEntryList& other);

    std::vector<Record> m_records;
    std::vector<QString> m_folders;
    std::vector<Extension> m_extensions;
    std::vector<Extra> m_extras;
    // Names, one after the other, in blocks that never move, so views into them stay valid.
    std::vector<std::unique_ptr<char16_t[]>> m_nameBlocks;
    // One per record while the list keeps stamps, else empty.
    std::vector<FileStamp> m_stamps;
    bool m_keepsStamps = false;
    std::uint64_t m_nameEnd = 0; // where the next name goes
    // For records given whole: their folders and extensions by text.
    QHash<QString, std::int32_t> m_folderNumbers;
    QHash<QString, int> m_extensionNumbers;
};
