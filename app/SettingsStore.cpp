/*
 * Reads and writes the program's settings in one INI file. Each operation opens its own QSettings
 * on m_fileName, so the object holds no cached values and every read goes back to the settings
 * store. User choices and window state live in separate sections. The language and the protected
 * folders can be written by themselves, without touching the other values.
 */
#include "SettingsStore.h"

#include "base/ApplicationTitle.h"

#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

namespace {

// The section and key names are the file format: after changing one, values already stored under
// the old name are no longer found.
const QString Section = QStringLiteral("设置");
const QString RootKey = QStringLiteral("Text1");
const QString PatternKey = QStringLiteral("Combo1.Text");
const QString HistoryKey = QStringLiteral("Co1");
const QString LanguageKey = QStringLiteral("Language");
const QString ProtectedKey = QStringLiteral("ProtectedFolders");
const QString FoldVariantsKey = QStringLiteral("FoldVariants");
const QString FoldWidthKey = QStringLiteral("FoldWidth");
const QString WindowSection = QStringLiteral("窗口");
const QString GeometryKey = QStringLiteral("Geometry");
const QString AllFilesColumnsKey = QStringLiteral("AllFilesColumns");
const QString SimilarFilesColumnsKey = QStringLiteral("SimilarFilesColumns");

// A value the user edited into a comma list comes back from the INI reader as a list.
QString textOf(const QVariant& value)
{
    // An unquoted line such as *.mp3,*.flac is read as a list of two; joining it gives back the
    // single text "*.mp3,*.flac".
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(u',');
    return value.toString();
}

// Column widths as "120,-1,300": a text a user can read and edit. A width that is not a number
// reads as -1, fitted.
QList<int> widthsOf(const QVariant& value)
{
    QList<int> widths;
    const QString text = textOf(value);
    // Splitting an empty text would give one empty part, and so one width of -1 instead of no
    // widths.
    if (text.isEmpty())
        return widths;
    for (const QString& part : text.split(u',')) {
        bool ok = false;
        const int width = part.trimmed().toInt(&ok);
        // A bad part still takes its place in the list, so the widths after it stay with their
        // columns: "120,abc,0,300" reads as 120, -1, -1, 300.
        widths.append(ok && width > 0 ? width : -1);
    }
    return widths;
}

// The counterpart of widthsOf. Zero and negative widths are written as -1, and an empty list
// becomes an empty text, which widthsOf reads as an empty list again.
QString textOfWidths(const QList<int>& widths)
{
    QStringList parts;
    for (const int width : widths)
        parts.append(QString::number(width > 0 ? width : -1));
    return parts.join(u',');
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
    // Not passed through textOf, which would join several folders into one text. A list of one
    // folder comes back from the INI file as a plain string, and toStringList turns that into a
    // list of one.
    values.protectedFolders = settings.value(ProtectedKey).toStringList();
    // A key with an empty value converts to a list holding one empty text, which is not a folder.
    values.protectedFolders.removeAll(QString());
    values.foldVariants = settings.value(FoldVariantsKey, false).toBool();
    values.foldWidth = settings.value(FoldWidthKey, false).toBool();
    return values;
}

// Leaves the language key and the window section alone; they have their own write methods.
void SettingsStore::write(const Values& values) const
{
    QSettings settings(m_fileName, QSettings::IniFormat);
    settings.beginGroup(Section);
    settings.setValue(RootKey, values.rootText);
    settings.setValue(PatternKey, values.patternText);
    settings.setValue(HistoryKey, values.patternHistory);
    settings.setValue(FoldVariantsKey, values.foldVariants);
    settings.setValue(FoldWidthKey, values.foldWidth);
    settings.endGroup();
    // Flushed before writeProtectedFolders opens the same file through a QSettings of its own.
    // That call also decides whether the folder key is written or removed.
    settings.sync();
    writeProtectedFolders(values.protectedFolders);
}

void SettingsStore::writeProtectedFolders(const QStringList& folders) const
{
    QSettings settings(m_fileName, QSettings::IniFormat);
    settings.beginGroup(Section);
    // An empty list leaves no key: a file without protected folders stays as it was.
    if (folders.isEmpty())
        settings.remove(ProtectedKey);
    else
        settings.setValue(ProtectedKey, folders);
    settings.endGroup();
    settings.sync();
}

SettingsStore::WindowState SettingsStore::readWindowState() const
{
    QSettings settings(m_fileName, QSettings::IniFormat);
    settings.beginGroup(WindowSection);
    WindowState state;
    state.geometry = settings.value(GeometryKey).toByteArray();
    state.allFilesColumns = widthsOf(settings.value(AllFilesColumnsKey));
    state.similarFilesColumns = widthsOf(settings.value(SimilarFilesColumnsKey));
    return state;
}

void SettingsStore::writeWindowState(const WindowState& state) const
{
    QSettings settings(m_fileName, QSettings::IniFormat);
    settings.beginGroup(WindowSection);
    settings.setValue(GeometryKey, state.geometry);
    // Widths go through textOfWidths so that widthsOf can read them back; the geometry is stored
    // as the raw bytes it was given.
    settings.setValue(AllFilesColumnsKey, textOfWidths(state.allFilesColumns));
    settings.setValue(SimilarFilesColumnsKey, textOfWidths(state.similarFilesColumns));
    settings.endGroup();
    settings.sync();
}

QString SettingsStore::languageChoice() const
{
    QSettings settings(m_fileName, QSettings::IniFormat);
    settings.beginGroup(Section);
    return textOf(settings.value(LanguageKey));
}

// Stores the text as given, without checking that it is a known language.
void SettingsStore::setLanguageChoice(const QString& stored) const
{
    QSettings settings(m_fileName, QSettings::IniFormat);
    settings.beginGroup(Section);
    settings.setValue(LanguageKey, stored);
    settings.endGroup();
    settings.sync();
}
