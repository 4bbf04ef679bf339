#pragma once

#include "base/FileEntry.h"
#include "base/SimilarEntries.h"

#include <QString>

#include <cstdio>
#include <functional>
#include <vector>

// Writes a list to a stream: one TSV record per row, CSV as the window exports it, or an aligned
// table for people.
class ListPrinter
{
public:
    explicit ListPrinter(std::FILE* out) : m_out(out) {}

    // A field the similar-files list gets at the end of each record, in every format, after the
    // fields added before it: its column title and its text for a row of the layout.
    struct SimilarField
    {
        QString title;
        std::function<QString(const SimilarEntries& similar, std::size_t row)> text;
    };
    void addSimilarField(SimilarField field) { m_similarFields.push_back(std::move(field)); }

    // The records entries[first, end).
    void tsvAll(const FileEntryList& entries, std::size_t first = 0);
    void tsvSimilar(const FileEntryList& entries, const SimilarEntries& similar);
    // The whole list, byte-order mark and column names first.
    void csvAll(const FileEntryList& entries);
    void csvSimilar(const FileEntryList& entries, const SimilarEntries& similar);
    void textAll(const FileEntryList& entries);
    void textSimilar(const FileEntryList& entries, const SimilarEntries& similar);
    void line(const QString& text);
    // Writes out what is held and flushes the stream.
    void flush();
    // The reason (an errno value) the first write that failed gave, 0 while every byte has gone
    // out. After a failure nothing more is written, so a list is never cut and then resumed.
    int writeError() const { return m_writeError; }

private:
    void write(const QByteArray& bytes);
    void tsvRecord(const FileEntry& entry, const QStringList& extraFields = {});
    void similarFields(const SimilarEntries& similar, std::size_t row, QStringList& fields) const;
    // A compact record in one pass, its folder's escaped bytes given.
    void tsvCompactRecord(const FileEntryList& entries, std::size_t i, const QByteArray& folderBytes,
                          bool slash, QStringView name);
    void flushIfLarge();
    // Writes the buffer out and empties it.
    void send();

    std::FILE* m_out;
    QByteArray m_buffer;
    int m_writeError = 0;
    std::vector<SimilarField> m_similarFields;
};

// The width of a text in terminal columns: East Asian wide characters take two.
int displayWidth(const QString& text);
