/*
 * Converts the language choice between its stored text, its enum value and the language actually
 * used, and installs the matching translations. A stored text goes through languageChoiceOf and
 * languageOfChoice before installWindowTranslations can use it.
 */
#include "Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Qt's own texts installed by the last call, replaced by the next.
QTranslator* qtTranslator = nullptr;

} // namespace

QString storedLanguageChoice(LanguageChoice choice)
{
    switch (choice) {
    case LanguageChoice::Chinese:
        return QStringLiteral("zh_CN");
    case LanguageChoice::English:
        return QStringLiteral("en");
    case LanguageChoice::System:
        break;
    }
    return QStringLiteral("system");
}

// Compares with what storedLanguageChoice returns, so each spelling is kept in one place. "system"
// needs no test of its own, since it ends at the last return.
LanguageChoice languageChoiceOf(const QString& stored)
{
    if (stored == storedLanguageChoice(LanguageChoice::Chinese))
        return LanguageChoice::Chinese;
    if (stored == storedLanguageChoice(LanguageChoice::English))
        return LanguageChoice::English;
    return LanguageChoice::System;
}

InterfaceLanguage languageOfChoice(LanguageChoice choice)
{
    switch (choice) {
    case LanguageChoice::Chinese:
        return InterfaceLanguage::Chinese;
    case LanguageChoice::English:
        return InterfaceLanguage::English;
    case LanguageChoice::System:
        break;
    }
    return systemInterfaceLanguage();
}

bool installWindowTranslations(QCoreApplication& application, InterfaceLanguage language)
{
    bool loaded = useInterfaceLanguage(language);
    if (qtTranslator) {
        // The old translator goes before the language is tested, so switching from Chinese to
        // English also drops Qt's Chinese texts.
        QCoreApplication::removeTranslator(qtTranslator);
        delete qtTranslator;
        qtTranslator = nullptr;
    }
    // Qt's texts are English: only Chinese needs a translation of them.
    if (language != InterfaceLanguage::Chinese)
        return loaded;
    auto* translator = new QTranslator(&application);
    if (!translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    qtTranslator = translator;
    // installTranslator stands first so that Qt's texts are installed even when loaded is false.
    return QCoreApplication::installTranslator(translator) && loaded;
}
