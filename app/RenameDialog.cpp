#include "RenameDialog.h"

#include "actions/CleanFileName.h"
#include "actions/ShellServices.h"
#include "base/FileChecks.h"
#include "base/TextUtil.h"
#include "lists/ResultListModel.h"
#include "widgets/MessageBox.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

#include <cerrno>
#include <utility>

namespace {

QLabel* label(const QString& text, const char* name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QLineEdit* textBox(const char* name, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QPushButton* button(const QString& text, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    // Enter belongs to the new-name field alone; no button takes it.
    button->setAutoDefault(false);
    button->setDefault(false);
    // Wider than its caption, as the dialog's first design had them.
    button->setMinimumWidth(button->sizeHint().width() * 3 / 2);
    return button;
}

// The bytes on disk of the name a row shows: the last part of the path, without the extension
// when the row shows one, and without spaces at its ends.
QByteArray shownNameOnDisk(const QByteArray& path, bool hasExtension)
{
    QByteArray name = path.mid(path.lastIndexOf('/') + 1);
    const qsizetype dot = name.lastIndexOf('.');
    if (hasExtension && dot >= 0)
        name.truncate(dot);
    qsizetype start = 0;
    while (start < name.size() && name.at(start) == ' ')
        ++start;
    qsizetype end = name.size();
    while (end > start && name.at(end - 1) == ' ')
        --end;
    return name.mid(start, end - start);
}

// A name or an extension that cleaning would change is no part of a valid file name.
bool isClean(const QString& text)
{
    return text::equalsIgnoringCase(text, cleanFileName(text));
}

} // namespace

RenameDialog::RenameDialog(ShellServices& shell, FileSystem& fileSystem, QByteArray filePath, ListRow row,
                           QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_shell(shell), m_fileSystem(fileSystem), m_filePath(std::move(filePath)), m_row(row)
{
    setObjectName(QStringLiteral("renameDialog"));
    setWindowTitle(QCoreApplication::translate("RenameDialog", "修改文件名"));
    setModal(true);
    m_oldNameEdit = textBox("oldNameBox", this);
    m_oldNameEdit->setReadOnly(true);
    QPalette face = m_oldNameEdit->palette();
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    m_oldNameEdit->setPalette(face);
    m_oldExtensionLabel = label(QString(), "oldExtensionLabel", this);
    m_newNameEdit = textBox("newNameBox", this);
    m_newExtensionDotLabel = label(QString(), "newExtensionDotLabel", this);
    m_newExtensionEdit = textBox("newExtensionBox", this);
    m_okButton = button(QCoreApplication::translate("RenameDialog", "确定"), "okButton", this);
    m_cancelButton = button(QCoreApplication::translate("RenameDialog", "取消"), "cancelButton", this);

    // Room for a name of some fifty letters, and for a four-letter extension.
    const QFontMetrics metrics = m_newNameEdit->fontMetrics();
    m_oldNameEdit->setMinimumWidth(metrics.averageCharWidth() * 50);
    m_newNameEdit->setMinimumWidth(metrics.averageCharWidth() * 50);
    m_newExtensionEdit->setMinimumWidth(metrics.horizontalAdvance(QStringLiteral("flac")) * 2);

    // The old extension shows over the dot and the extension box of the new name.
    auto* grid = new QGridLayout;
    grid->addWidget(label(QCoreApplication::translate("RenameDialog", "原文件名："), "oldNameLabel", this), 0,
                    0);
    grid->addWidget(m_oldNameEdit, 0, 1);
    grid->addWidget(m_oldExtensionLabel, 0, 2, 1, 2);
    grid->addWidget(label(QCoreApplication::translate("RenameDialog", "新文件名："), "newNameLabel", this), 1,
                    0);
    grid->addWidget(m_newNameEdit, 1, 1);
    grid->addWidget(m_newExtensionDotLabel, 1, 2);
    grid->addWidget(m_newExtensionEdit, 1, 3);
    grid->setHorizontalSpacing(2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_okButton);
    buttons->addStretch(1);
    buttons->addWidget(m_cancelButton);
    buttons->addStretch(2);
    auto* column = new QVBoxLayout(this);
    column->addLayout(grid);
    column->addSpacing(grid->verticalSpacing());
    column->addLayout(buttons);
    // As large as its controls need, and no larger or smaller.
    column->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_okButton, &QPushButton::clicked, this, &RenameDialog::confirm);
    connect(m_newNameEdit, &QLineEdit::returnPressed, this, &RenameDialog::confirm);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void RenameDialog::showEvent(QShowEvent* event)
{
    if (!m_loaded) {
        m_loaded = true;
        load();
        if (const QScreen* shownOn = screen())
            move(shownOn->availableGeometry().center() - rect().center());
    }
    QDialog::showEvent(event);
}

void RenameDialog::load()
{
    const QString name = m_row.list->text(m_row.row, ResultListModel::NameColumn);
    const QString extension = m_row.list->text(m_row.row, ResultListModel::ExtensionColumn);
    m_oldNameEdit->setText(name);
    m_newNameEdit->setText(name);
    if (!extension.isEmpty()) {
        m_oldExtensionLabel->setText(QStringLiteral(".") + extension);
        m_newExtensionDotLabel->setText(QStringLiteral("."));
        m_newExtensionEdit->setText(extension);
    } else {
        m_oldExtensionLabel->clear();
        m_newExtensionDotLabel->clear();
        m_newExtensionEdit->clear();
        m_newExtensionEdit->hide();
    }
    m_newNameEdit->setFocus();
}

void RenameDialog::showError(const QString& text)
{
    MessageBox::show(this, text, MessageKind::Error);
}

void RenameDialog::confirm()
{
    // Without a name on either side there is nothing to do: a file whose name is only a dot and an
    // extension has no name to change, and a blank new name would leave the extension alone (a
    // hidden file) or name the folder.
    if (text::trimBlanks(m_oldNameEdit->text()).isEmpty() ||
        text::trimBlanks(m_newNameEdit->text()).isEmpty())
        return;
    if (!fileExists(m_fileSystem, m_filePath)) {
        showError(QCoreApplication::translate("RenameDialog", "原文件不存在！不能修改！"));
        return;
    }
    const QString newName = m_newNameEdit->text();
    const bool hasExtension = !m_row.list->text(m_row.row, ResultListModel::ExtensionColumn).isEmpty();
    // Bytes, not the texts shown: a name stored in another encoding than UTF-8 is shown decoded,
    // and the same text written anew in UTF-8 is a new name.
    if (text::trimBlanks(newName).toUtf8() == shownNameOnDisk(m_filePath, hasExtension)) {
        showError(QCoreApplication::translate("RenameDialog", "新文件名和原文件名一样，无需修改！"));
        return;
    }
    const QString newExtension = hasExtension ? m_newExtensionEdit->text() : QString();
    if (!isClean(newName) || !isClean(newExtension)) {
        showError(QCoreApplication::translate("RenameDialog", "新文件名不合法！"));
        return;
    }

    // An empty extension field gives a name without a trailing dot.
    const QString fileName = newExtension.isEmpty() ? newName : newName + QStringLiteral(".") + newExtension;
    const QString folder = m_row.list->text(m_row.row, ResultListModel::FolderColumn);
    const QByteArray target = text::joinFolderAndName(text::folderOfPath(m_filePath), fileName.toUtf8());
    const auto targetTaken = [&] {
        return fileExists(m_fileSystem, target) || folderExists(m_fileSystem, target);
    };
    if (targetTaken()) {
        showError(QCoreApplication::translate("RenameDialog", "新文件名已经存在！不能修改！"));
        return;
    }

    // The rename itself refuses an existing target, so a file that appears after the test above
    // is never replaced.
    const ShellServices::Outcome renamed = m_shell.renameNoReplace(m_filePath, target);
    if (!renamed.ok) {
        if (renamed.error == describeError(EEXIST) || targetTaken()) {
            showError(QCoreApplication::translate("RenameDialog", "新文件名已经存在！不能修改！"));
            return;
        }
        showError(QCoreApplication::translate("RenameDialog", "修改出错：") + renamed.error);
        // A refused rename renamed nothing: the row keeps its texts and the dialog stays open, also
        // when the old name no longer names a file (gone, or a folder in its place).
        if (fileExists(m_fileSystem, m_filePath))
            showError(QCoreApplication::translate("RenameDialog", "文件名修改失败！"));
        return;
    }
    if (fileExists(m_fileSystem, m_filePath)) {
        showError(QCoreApplication::translate("RenameDialog", "文件名修改失败！"));
        return;
    }

    RowTexts texts = m_row.list->rowTexts(m_row.row);
    texts.filePath = text::joinFolderAndName(folder, fileName);
    texts.nativePath = target;
    texts.baseName = newName;
    if (hasExtension)
        texts.extension = newExtension;
    m_row.list->setRowTexts(m_row.row, texts);
    accept();
}
