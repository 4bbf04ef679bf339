#pragma once

#include <QByteArray>
#include <QString>

class FileSystem;

// A real sheet is a few kilobytes; a disc image misnamed .cue must not be read whole.
inline constexpr qint64 kCueSheetReadLimit = 1024 * 1024;

// The text of a sheet: by its byte-order mark (UTF-8, UTF-16 LE/BE), else UTF-8 when the bytes
// are valid UTF-8, else GB18030.
QString decodeCueSheet(const QByteArray& bytes, bool truncated = false);

// The audio file the sheet's text names: the first "FILE" … "WAVE" line, else the first quoted
// name after the letters FILE anywhere; empty when there is none.
QString audioFileOfCueText(const QString& sheet);

struct CueSheetResult
{
    QString audioFile;
    int error = 0; // errno when the sheet could not be read
};

// Reads the head of the sheet at a byte path and names its audio file.
CueSheetResult readCueSheetAudioFile(FileSystem& fs, const QByteArray& path);
