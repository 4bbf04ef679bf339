#pragma once

#include <QStringList>

// The language the program speaks. Chinese texts are the source texts; English comes from the
// translation compiled into the program (translations/mingjing_en.ts).
enum class InterfaceLanguage
{
    Chinese,
    English,
};

// The language for a list of preferred languages, most preferred first, as
// QLocale::uiLanguages gives them ("zh-CN", "en-US", "de"): the first Chinese ("zh*") or English
// ("en*") entry decides, as with the GNU LANGUAGE list; English when there is neither.
InterfaceLanguage languageForUiLanguages(const QStringList& uiLanguages);

// The system's language: LANGUAGE, LC_ALL, LC_MESSAGES and LANG, as QLocale::uiLanguages reads them.
InterfaceLanguage systemInterfaceLanguage();

// Makes `language` the program's: installs its texts (replacing those an earlier call installed)
// and makes its locale the default, so that file-type descriptions and the order of sorted
// columns follow it. False when the compiled translation could not be loaded.
bool useInterfaceLanguage(InterfaceLanguage language);

// The language the last useInterfaceLanguage call chose; Chinese before any.
InterfaceLanguage currentInterfaceLanguage();
