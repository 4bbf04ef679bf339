#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The three texts (and the window's state, below) kept between uses of the program, in an INI file under the
// user's configuration folder: section "设置", keys "Text1" (root folder), "Combo1.Text" (pattern text) and
// "Co1" (pattern history). Missing keys read as empty texts.
class SettingsStore
{
public:
    struct Values
    {
        QString rootText;
        QString patternText;
        QString patternHistory;
    };

    explicit SettingsStore(QString fileName);

    // ~/.config/棠岚名镜/棠岚名镜.ini, following XDG_CONFIG_HOME.
    static QString defaultFileName();

    Values read() const;
    void write(const Values& values) const;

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

private:
    QString m_fileName;
};
