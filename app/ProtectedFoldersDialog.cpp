/*
 * Keeps an editable list of folder paths and shows it in a list widget. m_folders holds the data
 * and the widget only mirrors it: addFolder and removeSelected change m_folders first and then
 * call refill, which rebuilds the rows in the same order. A row number is therefore also an index
 * into m_folders, and isGreyed and removeSelected depend on that. Nothing is written to disk here;
 * the edited list is read through folders().
 */
#include "ProtectedFoldersDialog.h"

#include "FolderPicker.h"
#include "base/FileIdentity.h"
#include "widgets/WindowTexts.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Looks at the file system on every call, so isGreyed can answer differently from the colour that
// the last refill gave the row.
bool isMissing(const QString& folder)
{
    return !QFileInfo(folder).isDir();
}

// A folder without its trailing "/", the root aside.
QString withoutTrailingSlash(QString folder)
{
    // "/music//" becomes "/music", while "/" and "//" both end as "/". An empty text passes
    // through unchanged.
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

} // namespace

ProtectedFoldersDialog::ProtectedFoldersDialog(const QStringList& folders, QWidget* parent)
    : QDialog(parent), m_folders(folders)
{
    setObjectName(QStringLiteral("protectedFoldersDialog"));
    setWindowTitle(windowtexts::protectedFoldersTitle());
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("protectedFoldersList"));
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* add = new QPushButton(windowtexts::addProtectedFolder(), this);
    add->setObjectName(QStringLiteral("addProtectedFolderButton"));
    m_remove = new QPushButton(windowtexts::removeProtectedFolder(), this);
    m_remove->setObjectName(QStringLiteral("removeProtectedFolderButton"));
    auto* close = new QPushButton(windowtexts::closeProtectedFolders(), this);
    close->setObjectName(QStringLiteral("closeProtectedFoldersButton"));

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(m_remove);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    resize(560, 300);

    connect(add, &QPushButton::clicked, this, &ProtectedFoldersDialog::addThroughPicker);
    connect(m_remove, &QPushButton::clicked, this, &ProtectedFoldersDialog::removeSelected);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_list, &QListWidget::itemSelectionChanged, this,
            [this] { m_remove->setEnabled(!m_list->selectedItems().isEmpty()); });
    // Comes last because refill uses both m_list and m_remove.
    refill();
}

void ProtectedFoldersDialog::refill()
{
    m_list->clear();
    for (const QString& folder : m_folders) {
        auto* item = new QListWidgetItem(folder, m_list);
        if (isMissing(folder))
            item->setForeground(palette().brush(QPalette::Disabled, QPalette::Text));
    }
    // The rebuilt rows start unselected, so there is nothing to remove until the user selects
    // again.
    m_remove->setEnabled(false);
}

bool ProtectedFoldersDialog::isGreyed(int row) const
{
    return row >= 0 && row < m_folders.size() && isMissing(m_folders.at(row));
}

bool ProtectedFoldersDialog::addFolder(const QString& chosen)
{
    const QString folder = withoutTrailingSlash(chosen);
    if (folder.isEmpty())
        return false;
    // Added twice, or once more through a link or another spelling: one folder.
    const std::optional<FileIdentity> identity = fileIdentity(folder.toUtf8());
    // Equal text is tested first and needs no file access. Without an identity for the new folder,
    // equal text is the only thing that counts as a duplicate.
    for (const QString& known : m_folders) {
        if (known == folder || (identity && fileIdentity(known.toUtf8()) == identity))
            return false;
    }
    m_folders.append(folder);
    refill();
    return true;
}

void ProtectedFoldersDialog::addThroughPicker()
{
    const QString chosen =
        folderpicker::browseForFolder(this, QString(), windowtexts::chooseProtectedFolder());
    if (!chosen.isEmpty())
        addFolder(chosen);
}

void ProtectedFoldersDialog::removeSelected()
{
    QStringList kept;
    // The kept folders are collected in a new list, so the indexes stay valid during the loop:
    // with row 1 of 0, 1 and 2 selected, folders 0 and 2 remain. refill must wait until the loop
    // is done, since it clears the selection being read.
    for (int row = 0; row < m_list->count(); ++row) {
        if (!m_list->item(row)->isSelected())
            kept.append(m_folders.at(row));
    }
    m_folders = kept;
    refill();
}
