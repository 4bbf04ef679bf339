#pragma once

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

    const QString& fileName() const { return m_fileName; }

private:
    QString m_fileName;
};
