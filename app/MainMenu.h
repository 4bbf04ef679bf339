#pragma once

#include <QObject>

class QAction;
class QMenu;
class QMenuBar;

// The menu bar of the main window, in its order. Every entry is a named action, so each command
// can be wired where it is handled; entries whose commands are not wired yet stay disabled.
class MainMenu : public QObject
{
    Q_OBJECT

public:
    explicit MainMenu(QMenuBar* bar);

    QMenu* allFilesMenu() const { return m_allFilesMenu; }
    QMenu* similarFilesMenu() const { return m_similarFilesMenu; }
    // The action of an entry by its menu name, e.g. "menu_打开文件lv1"; null for unknown names.
    QAction* action(const QString& name) const;

private:
    QMenu* m_allFilesMenu = nullptr;
    QMenu* m_similarFilesMenu = nullptr;
};
