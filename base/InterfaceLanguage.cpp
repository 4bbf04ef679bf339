/*
 * Chooses between Chinese and English and switches the running program to one of them. The
 * translator in use and the current language are kept in two file-level variables, which
 * useInterfaceLanguage alone changes, without a lock.
 */
#include "InterfaceLanguage.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace {

// The program's English texts, compiled from translations/mingjing_en.ts into the resources.
const QString EnglishCatalogue = QStringLiteral(":/i18n/mingjing_en.qm");

QTranslator* installedTranslator = nullptr;
InterfaceLanguage current = InterfaceLanguage::Chinese;

} // namespace

InterfaceLanguage languageForUiLanguages(const QStringList& uiLanguages)
{
    // The first known entry wins: "de", "zh_TW", "en" gives Chinese, as "de" is passed over and
    // "zh_TW" is cut to "zh".
    for (const QString& language : uiLanguages) {
        // "zh", "zh-CN", "zh_TW", "zh-Hant-HK"; "en", "en-GB".
        const QString code = language.section(u'-', 0, 0).section(u'_', 0, 0).toLower();
        if (code == QStringLiteral("zh"))
            return InterfaceLanguage::Chinese;
        if (code == QStringLiteral("en"))
            return InterfaceLanguage::English;
    }
    return InterfaceLanguage::English;
}

InterfaceLanguage systemInterfaceLanguage()
{
    return languageForUiLanguages(QLocale::system().uiLanguages());
}

bool useInterfaceLanguage(InterfaceLanguage language)
{
    if (installedTranslator) {
        // Removed before it is deleted, so the application never holds a dangling pointer.
        QCoreApplication::removeTranslator(installedTranslator);
        delete installedTranslator;
        installedTranslator = nullptr;
    }
    // Language and locale are set before the catalogue is loaded, so both stay changed when
    // loading fails.
    current = language;
    if (language == InterfaceLanguage::Chinese) {
        QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
        return true;
    }
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(EnglishCatalogue))
        return false;
    installedTranslator = translator.release();
    return QCoreApplication::installTranslator(installedTranslator);
}

InterfaceLanguage currentInterfaceLanguage()
{
    return current;
}
