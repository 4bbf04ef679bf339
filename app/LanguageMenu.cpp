/*
 * Builds a submenu of checkable entries under the tools menu and stores the choice the user picks.
 * The constructor ticks the entry that matches the settings and connects each entry to choose(),
 * which writes the new choice and tells the user about it. Nothing is retranslated here while the
 * program runs.
 */
#include "LanguageMenu.h"

#include "widgets/MessageBox.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QMenu>

LanguageMenu::LanguageMenu(QMenu* toolsMenu, SettingsStore settings, QWidget* window)
    : QObject(toolsMenu), m_settings(std::move(settings)), m_window(window)
{
    m_menu = toolsMenu->addMenu(QStringLiteral("语言 / Language(&L)"));
    m_menu->setObjectName(QStringLiteral("languageMenu"));
    m_menu->menuAction()->setObjectName(QStringLiteral("languageMenuAction"));
    auto* group = new QActionGroup(this);
    const struct
    {
        LanguageChoice choice;
        QString text;
        const char* name;
    } entries[] = {
        {LanguageChoice::System, QCoreApplication::translate("LanguageMenu", "跟随系统(&S)"),
         "systemLanguageAction"},
        {LanguageChoice::Chinese, QStringLiteral("中文(&C)"), "chineseLanguageAction"},
        {LanguageChoice::English, QStringLiteral("English(&E)"), "englishLanguageAction"},
    };
    const LanguageChoice kept = languageChoiceOf(m_settings.languageChoice());
    for (const auto& entry : entries) {
        QAction* action = m_menu->addAction(entry.text);
        action->setObjectName(QString::fromLatin1(entry.name));
        action->setCheckable(true);
        action->setChecked(entry.choice == kept);
        // An action group is exclusive by default, so ticking one entry unticks the other.
        group->addAction(action);
        // The choice's own value is the index, so the values must stay within 0 to 2.
        m_actions[static_cast<int>(entry.choice)] = action;
        connect(action, &QAction::triggered, this, [this, choice = entry.choice] { choose(choice); });
    }
}

QAction* LanguageMenu::action(LanguageChoice choice) const
{
    return m_actions[static_cast<int>(choice)];
}

void LanguageMenu::choose(LanguageChoice choice)
{
    const QString stored = storedLanguageChoice(choice);
    // Clicking the entry that is already ticked still triggers it; without this test it would
    // bring up the message though nothing changed.
    if (m_settings.languageChoice() == stored)
        return;
    m_settings.setLanguageChoice(stored);
    MessageBox::show(m_window, QCoreApplication::translate("LanguageMenu", "语言将在下次启动程序时更改。"),
                     MessageKind::Information);
}
