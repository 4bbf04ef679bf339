#pragma once

#include <QByteArray>
#include <QDialog>

class FileSystem;
class QLabel;
class QLineEdit;
class QPushButton;
class ResultListModel;
class ShellServices;

// The rename dialog of the similar-files list: shows the old name, takes the new name and
// extension, tests them, renames the file within its folder and gives the row its new texts. A
// failed test leaves it open with the user's input in place.
class RenameDialog : public QDialog
{
    Q_OBJECT

public:
    struct ListRow
    {
        ResultListModel* list = nullptr;
        int row = -1;
    };

    // The file by the bytes of its path, and the row that shows it.
    RenameDialog(ShellServices& shell, FileSystem& fileSystem, QByteArray filePath, ListRow row,
                 QWidget* parent = nullptr);

    QLineEdit* oldNameEdit() const { return m_oldNameEdit; }
    QLineEdit* newNameEdit() const { return m_newNameEdit; }
    QLineEdit* newExtensionEdit() const { return m_newExtensionEdit; }
    QPushButton* okButton() const { return m_okButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void load();
    void confirm();
    void showError(const QString& text);

    ShellServices& m_shell;
    FileSystem& m_fileSystem;
    const QByteArray m_filePath;
    const ListRow m_row;
    bool m_loaded = false;
    QLineEdit* m_oldNameEdit = nullptr;
    QLineEdit* m_newNameEdit = nullptr;
    QLineEdit* m_newExtensionEdit = nullptr;
    QLabel* m_oldExtensionLabel = nullptr;
    QLabel* m_newExtensionDotLabel = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};
