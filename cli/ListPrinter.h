#pragma once

#include "base/FileEntry.h"
#include "base/SimilarEntries.h"

#include <cstdio>
#include <vector>

// Writes a list to a stream: one TSV record per row, CSV as the window exports it, or an aligned
// table for people.
class ListPrinter
{
public:
    explicit ListPrinter(std::FILE* out) : m_out(out) {}

    // The records entries[first, end).
    void tsvAll(const FileEntryList& entries, std::size_t first = 0);
    // With protectedMarks (one per entry), each similar record gets one more field at its end:
    // the protected mark for a row of a protected file, empty otherwise.
    void tsvSimilar(const FileEntryList& entries, const SimilarEntries& similar,
                    const std::vector<char>* protectedMarks = nullptr);
    // The whole list, byte-order mark and column names first.
    void csvAll(const FileEntryList& entries);
    void csvSimilar(const FileEntryList& entries, const SimilarEntries& similar,
                    const std::vector<char>* protectedMarks = nullptr);
    void textAll(const FileEntryList& entries);
    void textSimilar(const FileEntryList& entries, const SimilarEntries& similar,
                     const std::vector<char>* protectedMarks = nullptr);
    void line(const QString& text);
    // Writes out what is held and flushes the stream.
    void flush();
    // The reason (an errno value) the first write that failed gave, 0 while every byte has gone
    // out. After a failure nothing more is written, so a list is never cut and then resumed.
    int writeError() const { return m_writeError; }

private:
    void write(const QByteArray& bytes);
    // The record ends with its line break unless endLine is false (a field follows).
    void tsvRecord(const FileEntry& entry, bool endLine = true);
    // A compact record in one pass, its folder's escaped bytes given.
    void tsvCompactRecord(const FileEntryList& entries, std::size_t i, const QByteArray& folderBytes,
                          bool slash, QStringView name);
    void flushIfLarge();
    // Writes the buffer out and empties it.
    void send();

    std::FILE* m_out;
    QByteArray m_buffer;
    int m_writeError = 0;
};

// The width of a text in terminal columns: East Asian wide characters take two.
int displayWidth(const QString& text);
