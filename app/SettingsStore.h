#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// What is kept between uses of the program, in an INI file under the user's configuration folder,
// section "设置": the texts "Text1" (root folder), "Combo1.Text" (pattern text) and "Co1" (pattern
// history), and the fold check boxes "FoldVariants" and "FoldWidth" (true or false). Missing keys
// read as empty texts and unchecked boxes. The protected folders are kept in the same section,
// key "ProtectedFolders", as a list.
class SettingsStore
{
public:
    struct Values
    {
        QString rootText;
        QString patternText;
        QString patternHistory;
        QStringList protectedFolders;
        bool foldVariants = false;
        bool foldWidth = false;
    };

    explicit SettingsStore(QString fileName);

    // ~/.config/棠岚名镜/棠岚名镜.ini, following XDG_CONFIG_HOME.
    static QString defaultFileName();

    Values read() const;
    void write(const Values& values) const;
    // Writes the protected folders alone, as soon as they change.
    void writeProtectedFolders(const QStringList& folders) const;

    // The main window's state, in section "窗口": Qt's saved geometry of the window (its normal
    // size and place), and per list the width of each column the user set by hand, -1 for a
    // column fitted to its texts. Missing keys read as empty.
    struct WindowState
    {
        QByteArray geometry;
        QList<int> allFilesColumns;
        QList<int> similarFilesColumns;
    };
    WindowState readWindowState() const;
    void writeWindowState(const WindowState& state) const;

    const QString& fileName() const { return m_fileName; }

    // The language chosen in 工具 → "语言 / Language", key "Language" of the same section: its stored
    // form (Translations.h), empty when never chosen. Written at once, apart from the other values.
    QString languageChoice() const;
    void setLanguageChoice(const QString& stored) const;

private:
    QString m_fileName;
};
