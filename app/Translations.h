#pragma once

#include "base/InterfaceLanguage.h"

#include <QString>

class QCoreApplication;

// The language the user chose in 工具 → "语言 / Language", as the settings keep it.
enum class LanguageChoice
{
    System,
    Chinese,
    English,
};

// The stored form of a choice ("system", "zh_CN", "en") and back; an unknown or empty text is the
// system's language.
QString storedLanguageChoice(LanguageChoice choice);
LanguageChoice languageChoiceOf(const QString& stored);

// The language a choice gives on this system.
InterfaceLanguage languageOfChoice(LanguageChoice choice);

// Makes `language` the window's: the program's texts and Qt's own for standard buttons and dialogs
// ("确定", "取消" in Chinese). False when a translation file could not be loaded.
bool installWindowTranslations(QCoreApplication& application, InterfaceLanguage language);
