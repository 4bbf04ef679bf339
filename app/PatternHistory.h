#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The history of extension patterns offered by the pattern box, and its stored form: every entry
// followed by "|". The entry "列表全部类型" is always there and stands last after loading.
namespace patternhistory {

// The entry as the box shows it, in the interface language.
QString allListedTypes();
// True for the entry in the box's language or in its stored form.
bool isAllListedTypes(const QString& text);
// The entry as the settings keep it, "列表全部类型" in every language, so that a history saved in
// one language loads in the other.
QString storedAllListedTypes();
// A pattern text between its stored and its shown form: only the entry differs.
QString shownPattern(const QString& stored);
QString storedPattern(const QString& shown);

// The entries of a stored history: pieces trimmed of blanks, empty pieces and "列表全部类型"
// skipped, duplicates kept, then "列表全部类型".
QStringList load(const QString& stored);
QString save(const QStringList& entries);

// True when an entry equals the text, letter case ignored.
bool contains(const QStringList& entries, const QString& text);

// The entry the box gains when it receives the focus with this text, if any: the text trimmed of
// blanks, unless that is empty or already listed.
std::optional<QString> entryOnFocus(const QStringList& entries, const QString& editText);

// The history after "清空".
QStringList reset();

} // namespace patternhistory
