#include "RenameDialog.h"

#include "actions/CleanFileName.h"
#include "actions/ShellServices.h"
#include "base/FileChecks.h"
#include "base/TextUtil.h"
#include "lists/ResultListModel.h"
#include "widgets/MessageBox.h"
#include "widgets/Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include <cerrno>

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

RenameDialog::RenameDialog(ShellServices& shell, FileSystem& fileSystem, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_shell(shell), m_fileSystem(fileSystem)
{
    setObjectName(QStringLiteral("fChangeFileName"));
    setWindowTitle(QStringLiteral("修改文件名"));
    setModal(true);
    setFixedSize(twips::toPixels(6870), twips::toPixels(1875));

    sizedLabel(QStringLiteral("原文件名："), "Label1", 120, 135, this);
    m_text1 = textBox("Text1", 1095, 75, 4530, this);
    m_text1->setReadOnly(true);
    QPalette face = m_text1->palette();
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    m_text1->setPalette(face);
    m_label3 = sizedLabel(QString(), "Label3", 5670, 135, this);
    sizedLabel(QStringLiteral("新文件名："), "Label2", 120, 570, this);
    m_text2 = textBox("Text2", 1080, 510, 4530, this);
    m_label4 = sizedLabel(QString(), "Label4", 5670, 540, this);
    m_text3 = textBox("Text3", 5805, 510, 675, this);
    m_command1 = button(QStringLiteral("确定"), "Command1", 1725, this);
    m_command2 = button(QStringLiteral("取消"), "Command2", 3585, this);

    connect(m_command1, &QPushButton::clicked, this, &RenameDialog::confirm);
    connect(m_text2, &QLineEdit::returnPressed, this, &RenameDialog::confirm);
    connect(m_command2, &QPushButton::clicked, this, &QDialog::reject);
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
    const QString name = li.list->text(li.row, ResultListModel::NameColumn);
    const QString extension = li.list->text(li.row, ResultListModel::ExtensionColumn);
    m_text1->setText(name);
    m_text2->setText(name);
    if (!extension.isEmpty()) {
        m_label3->setText(QStringLiteral(".") + extension);
        m_label4->setText(QStringLiteral("."));
        m_text3->setText(extension);
    } else {
        m_label3->clear();
        m_label4->clear();
        m_text3->clear();
        m_text3->hide();
    }
    m_label3->adjustSize();
    m_label4->adjustSize();
    m_text2->setFocus();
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
    if (text::trimBlanks(m_text1->text()).isEmpty() || text::trimBlanks(m_text2->text()).isEmpty())
        return;
    if (!fileExists(m_fileSystem, WJ)) {
        showError(QStringLiteral("原文件不存在！不能修改！"));
        return;
    }
    const QString newName = m_text2->text();
    const bool hasExtension = !li.list->text(li.row, ResultListModel::ExtensionColumn).isEmpty();
    // Bytes, not the texts shown: a name stored in another encoding than UTF-8 is shown decoded,
    // and the same text written anew in UTF-8 is a new name.
    if (text::trimBlanks(newName).toUtf8() == shownNameOnDisk(WJ, hasExtension)) {
        showError(QStringLiteral("新文件名和原文件名一样，无需修改！"));
        return;
    }
    const QString newExtension = hasExtension ? m_text3->text() : QString();
    if (!isClean(newName) || !isClean(newExtension)) {
        showError(QStringLiteral("新文件名不合法！"));
        return;
    }

    // An empty extension field gives a name without a trailing dot.
    const QString fileName = newExtension.isEmpty() ? newName : newName + QStringLiteral(".") + newExtension;
    const QString folder = li.list->text(li.row, ResultListModel::FolderColumn);
    const QByteArray target = text::joinFolderAndName(text::folderOfPath(WJ), fileName.toUtf8());
    const auto targetTaken = [&] {
        return fileExists(m_fileSystem, target) || folderExists(m_fileSystem, target);
    };
    if (targetTaken()) {
        showError(QStringLiteral("新文件名已经存在！不能修改！"));
        return;
    }

    // The rename itself refuses an existing target, so a file that appears after the test above
    // is never replaced.
    const ShellServices::Outcome renamed = m_shell.renameNoReplace(WJ, target);
    if (!renamed.ok) {
        if (renamed.error == describeError(EEXIST) || targetTaken()) {
            showError(QStringLiteral("新文件名已经存在！不能修改！"));
            return;
        }
        showError(QStringLiteral("修改出错：") + renamed.error);
        // A refused rename renamed nothing: the row keeps its texts and the dialog stays open, also
        // when the old name no longer names a file (gone, or a folder in its place).
        if (fileExists(m_fileSystem, WJ))
            showError(QStringLiteral("文件名修改失败！"));
        return;
    }
    if (fileExists(m_fileSystem, WJ)) {
        showError(QStringLiteral("文件名修改失败！"));
        return;
    }

    RowTexts texts = li.list->rowTexts(li.row);
    texts.filePath = text::joinFolderAndName(folder, fileName);
    texts.nativePath = target;
    texts.baseName = newName;
    if (hasExtension)
        texts.extension = newExtension;
    li.list->setRowTexts(li.row, texts);
    accept();
}
