#include "RenameDialog.h"

#include "actions/CleanFileName.h"
#include "actions/ShellServices.h"
#include "base/FileChecks.h"
#include "base/TextUtil.h"
#include "lists/ResultListModel.h"
#include "widgets/MessageBox.h"
#include "widgets/Twips.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include <cerrno>
#include <utility>

namespace {

QLabel* sizedLabel(const QString& text, const char* name, int left, int top, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    twips::placeSizedToText(label, left, top);
    return label;
}

QLineEdit* textBox(const char* name, int left, int top, int width, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    twips::place(box, left, top, width, 300);
    return box;
}

QPushButton* button(const QString& text, const char* name, int left, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    // Enter belongs to the new-name field alone; no button takes it.
    button->setAutoDefault(false);
    button->setDefault(false);
    twips::place(button, left, 1095, 1305, 525);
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
    setFixedSize(twips::toPixels(6870), twips::toPixels(1875));

    sizedLabel(QCoreApplication::translate("RenameDialog", "原文件名："), "oldNameLabel", 120, 135, this);
    m_oldNameEdit = textBox("oldNameBox", 1095, 75, 4530, this);
    m_oldNameEdit->setReadOnly(true);
    QPalette face = m_oldNameEdit->palette();
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    m_oldNameEdit->setPalette(face);
    m_oldExtensionLabel = sizedLabel(QString(), "oldExtensionLabel", 5670, 135, this);
    sizedLabel(QCoreApplication::translate("RenameDialog", "新文件名："), "newNameLabel", 120, 570, this);
    m_newNameEdit = textBox("newNameBox", 1080, 510, 4530, this);
    m_newExtensionDotLabel = sizedLabel(QString(), "newExtensionDotLabel", 5670, 540, this);
    m_newExtensionEdit = textBox("newExtensionBox", 5805, 510, 675, this);
    m_okButton = button(QCoreApplication::translate("RenameDialog", "确定"), "okButton", 1725, this);
    m_cancelButton = button(QCoreApplication::translate("RenameDialog", "取消"), "cancelButton", 3585, this);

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
    m_oldExtensionLabel->adjustSize();
    m_newExtensionDotLabel->adjustSize();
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
