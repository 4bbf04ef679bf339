/*
 * Puts together a modal dialog in three steps that the constructor runs in a fixed order: the
 * controls are created, then given their texts, then measured and laid out. The order matters, as
 * the last step takes widths from the system text and the button captions. The box keeps a
 * reference to the shell services for its information button, so they must outlive it. The size
 * follows from the layout, and the position is worked out when the box is shown.
 */
#include "AboutBox.h"

#include "AboutLogo.h"
#include "MakerPages.h"
#include "SystemInformationTool.h"
#include "Version.h"
#include "base/ApplicationTitle.h"
#include "base/RunObserver.h"
#include "widgets/MessageBox.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Plain text is set outright because a label otherwise guesses whether its text is rich text; a
// system name with a "<" in it shows as it stands. The parent owns the label.
QLabel* makeLabel(QWidget* parent, const char* objectName)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromUtf8(objectName));
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A plain child widget shows its parent's background, so the colour goes into the Window role and
// automatic filling is switched on; without the filling the line would be invisible. Its height is
// left to placeControls().
QWidget* makeLine(QWidget* parent, const char* objectName, const QColor& colour)
{
    auto* line = new QWidget(parent);
    line->setObjectName(QString::fromUtf8(objectName));
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, colour);
    line->setPalette(palette);
    line->setAutoFillBackground(true);
    return line;
}

} // namespace

// CustomizeWindowHint switches off the default title bar buttons, so the box has the title and the
// close button named here and no others.
AboutBox::AboutBox(ShellServices& shell, const QString& windowsVersionText, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_shell(shell)
{
    setObjectName(QStringLiteral("aboutBox"));
    setModal(true);
    buildControls();
    fillTexts(windowsVersionText);
    placeControls();
}

// exec() runs its own event loop until the box closes; the box lives on the stack and takes its
// child controls with it. The result is dropped, as there is nothing to choose.
void AboutBox::showModal(QWidget* parent, ShellServices& shell, const QString& windowsVersionText)
{
    AboutBox box(shell, windowsVersionText, parent);
    box.exec();
}

void AboutBox::buildControls()
{
    m_icon = makeLabel(this, "logoPicture");
    m_icon->setPixmap(paintAboutLogo());

    m_title = makeLabel(this, "titleLabel");
    m_title->setAlignment(Qt::AlignCenter);
    // The system's font, twice its size.
    QFont titleFont = m_title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 2);
    m_title->setFont(titleFont);

    m_version = makeLabel(this, "versionLabel");
    m_description = makeLabel(this, "descriptionLabel");
    m_address = makeLabel(this, "addressLabel");

    m_system = makeLabel(this, "systemLabel");
    QPalette grey = m_system->palette();
    grey.setColor(QPalette::WindowText, QColor(128, 128, 128));
    m_system->setPalette(grey);

    m_lineDark = makeLine(this, "darkLine", QColor(128, 128, 128));
    m_lineLight = makeLine(this, "lightLine", Qt::white);

    m_disclaimer = makeLabel(this, "disclaimerLabel");
    m_disclaimer->setWordWrap(true);
    m_disclaimer->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_disclaimer->setText(QCoreApplication::translate("AboutBox", "欢迎您定制软件。"));

    m_ok = new QPushButton(QCoreApplication::translate("AboutBox", "确定"), this);
    m_ok->setObjectName(QStringLiteral("okButton"));
    // The default button answers the Enter key, so Enter closes the box.
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    m_sysInfo = new QPushButton(QCoreApplication::translate("AboutBox", "系统信息(&S)..."), this);
    m_sysInfo->setObjectName(QStringLiteral("systemInfoButton"));
    connect(m_sysInfo, &QPushButton::clicked, this, &AboutBox::startSystemInformation);

    setTabOrder(m_ok, m_sysInfo);
    m_ok->setFocus();
}

void AboutBox::fillTexts(const QString& windowsVersionText)
{
    setWindowTitle(QCoreApplication::translate("AboutBox", "关于 ") + applicationTitle());
    // QStringLiteral works on a literal at compile time, so MINGJING_VERSION must be a quoted
    // string and not a variable.
    m_version->setText(QCoreApplication::translate("AboutBox", "版本 ") + QStringLiteral(MINGJING_VERSION));
    m_title->setText(applicationTitle());
    // The maker's name stays the same in every language. The contact is looked up in the
    // "AboutBox" context, the one it is marked with in MakerPages.h; the two must agree or no
    // translation is found.
    m_description->setText(QCoreApplication::translate("AboutBox", "软件制作：") +
                           QStringLiteral("棠岚软件 ") +
                           QCoreApplication::translate("AboutBox", makerpages::MakerContact));
    m_address->setText(QCoreApplication::translate("AboutBox", "网址：") +
                       QString::fromUtf8(makerpages::MakerHomePage));
    m_system->setText(QCoreApplication::translate("AboutBox", "本机操作系统：") + windowsVersionText);
    // Copied from the label once its text is set, so the tip carries the caption and the whole
    // name.
    m_system->setToolTip(m_system->text());
    m_description->setToolTip(m_description->text());
}

void AboutBox::placeControls()
{
    // A text longer than the box (an operating system's long name) is cut at its edge; the tool tip
    // has all of it. Its first forty characters always show.
    m_system->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The Ignored policy keeps a long name from widening the box, and this minimum is the floor
    // beneath it. A text of 70 characters gets room for its first 40; one of 25 gets room for all
    // 25, as left(40) returns a shorter text whole.
    m_system->setMinimumWidth(m_system->fontMetrics().horizontalAdvance(m_system->text().left(40)));
    // An etched separator: a grey line over a white one.
    m_lineDark->setFixedHeight(1);
    m_lineLight->setFixedHeight(2);
    m_disclaimer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Both buttons equally wide, with room beside the longer caption.
    const int buttonWidth = std::max(m_ok->sizeHint().width(), m_sysInfo->sizeHint().width()) * 3 / 2;
    // With size hints of 80 and 120 pixels both buttons become at least 120 * 3 / 2 = 180 wide.
    m_ok->setMinimumWidth(buttonWidth);
    m_sysInfo->setMinimumWidth(buttonWidth);

    auto* texts = new QVBoxLayout;
    texts->addWidget(m_title, 0, Qt::AlignLeft);
    texts->addSpacing(m_version->fontMetrics().height() / 2);
    for (QLabel* line : {m_version, m_description, m_address})
        texts->addWidget(line);
    texts->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(m_icon, 0, Qt::AlignVCenter);
    top->addSpacing(m_version->fontMetrics().height());
    top->addLayout(texts, 1);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_ok);
    buttons->addWidget(m_sysInfo);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_disclaimer, 1);
    bottom->addLayout(buttons);

    auto* column = new QVBoxLayout(this);
    column->addLayout(top);
    column->addWidget(m_system);
    auto* lines = new QVBoxLayout;
    // Without this the layout's usual gap would part the two strips and they would no longer look
    // like one line.
    lines->setSpacing(0);
    lines->addWidget(m_lineDark);
    lines->addWidget(m_lineLight);
    column->addLayout(lines);
    column->addLayout(bottom);
    // Holds the dialog at the layout's size hint, so the user cannot resize it.
    column->setSizeConstraint(QLayout::SetFixedSize);
}

// The frame, title bar included, is what gets centred, and move() takes the frame's corner too.
// With a frame of 400 × 300 in an available area of 1920 × 1040 starting at 0, 0, the corner lands
// at 760, 370.
void AboutBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centred on the screen, not on the window that opened it.
    if (QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

// One message covers both failures, no known program installed and a program that did not start,
// as the call returns false for either.
void AboutBox::startSystemInformation()
{
    if (!startSystemInformationTool(m_shell))
        MessageBox::show(this, QCoreApplication::translate("AboutBox", "此时系统信息不可用"),
                         MessageKind::Plain);
}
