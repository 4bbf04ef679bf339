#pragma once

#include <QString>

// The three texts kept between uses of the program, in an INI file under the user's configuration
// folder: section "设置", keys "Text1" (root folder), "Combo1.Text" (pattern text) and "Co1"
// (pattern history). Missing keys read as empty texts.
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

    const QString& fileName() const { return m_fileName; }

    // The language chosen in 工具 → "语言 / Language", key "Language" of the same section: its stored
    // form (Translations.h), empty when never chosen. Written at once, apart from the other values.
    QString languageChoice() const;
    void setLanguageChoice(const QString& stored) const;

private:
    QString m_fileName;
};
