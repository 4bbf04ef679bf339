#include "SettingsStore.h"

#include "base/ApplicationTitle.h"

#include <QSettings>
#include <QStandardPaths>

namespace {

const QString Section = QStringLiteral("设置");
const QString RootKey = QStringLiteral("Text1");
const QString PatternKey = QStringLiteral("Combo1.Text");
const QString HistoryKey = QStringLiteral("Co1");
const QString LanguageKey = QStringLiteral("Language");

// A value the user edited into a comma list comes back from the INI reader as a list.
QString textOf(const QVariant& value)
{
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(u',');
    return value.toString();
}

} // namespace

SettingsStore::SettingsStore(QString fileName) : m_fileName(std::move(fileName)) {}

QString SettingsStore::defaultFileName()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' +
           settingsRelativePath();
}

SettingsStore::Values SettingsStore::read() const
{
    QSettings settings(m_fileName, QSettings::IniFormat);
    settings.beginGroup(Section);
    Values values;
    values.rootText = textOf(settings.value(RootKey));
    values.patternText = textOf(settings.value(PatternKey));
    values.patternHistory = textOf(settings.value(HistoryKey));
    return values;
}

void SettingsStore::write(const Values& values) const
{
    QSettings settings(m_fileName, QSettings::IniFormat);
    settings.beginGroup(Section);
    settings.setValue(RootKey, values.rootText);
    settings.setValue(PatternKey, values.patternText);
    settings.setValue(HistoryKey, values.patternHistory);
    settings.endGroup();
    settings.sync();
}

QString SettingsStore::languageChoice() const
{
    QSettings settings(m_fileName, QSettings::IniFormat);
    settings.beginGroup(Section);
    return textOf(settings.value(LanguageKey));
}

void SettingsStore::setLanguageChoice(const QString& stored) const
{
    QSettings settings(m_fileName, QSettings::IniFormat);
    settings.beginGroup(Section);
    settings.setValue(LanguageKey, stored);
    settings.endGroup();
    settings.sync();
}
