#pragma once

#include "SettingsStore.h"
#include "Translations.h"

#include <QObject>

class QAction;
class QMenu;
class QWidget;

// 工具 → "语言 / Language": Chinese, English or the system's language. The choice is kept in the
// settings and applies at the next start, which a message says; the entry of the kept choice is
// checked. The submenu's title and the names of the languages read the same in every language, so
// that a user who cannot read the current one still finds them.
class LanguageMenu : public QObject
{
    Q_OBJECT

public:
    LanguageMenu(QMenu* toolsMenu, SettingsStore settings, QWidget* window);

    QMenu* menu() const { return m_menu; }
    QAction* action(LanguageChoice choice) const;

private:
    void choose(LanguageChoice choice);

    SettingsStore m_settings;
    QWidget* m_window;
    QMenu* m_menu;
    QAction* m_actions[3] = {};
};
