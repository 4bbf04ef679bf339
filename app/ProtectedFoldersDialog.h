#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;

// 工具 → "受保护的文件夹…": the protected folders in a list, added through the folder picker and
// removed by selection. A folder that is not there (or not a folder) is shown greyed: it protects
// nothing until it is back.
class ProtectedFoldersDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ProtectedFoldersDialog(const QStringList& folders, QWidget* parent = nullptr);

    QStringList folders() const { return m_folders; }
    // Asks the folder picker for a folder and adds it, unless it is there already (the same
    // folder by any path). The button "添加…" does this.
    void addThroughPicker();
    // Adds a folder; false when it is in the list already.
    bool addFolder(const QString& folder);
    // Removes the selected folders. The button "移除" does this.
    void removeSelected();
    QListWidget* list() const { return m_list; }
    // Whether the row is shown greyed: its folder is not there.
    bool isGreyed(int row) const;

private:
    void refill();

    QStringList m_folders;
    QListWidget* m_list = nullptr;
    QPushButton* m_remove = nullptr;
};
