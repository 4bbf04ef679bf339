#include "AboutBox.h"

#include "AboutLogo.h"
#include "MakerPages.h"
#include "SystemInformationTool.h"
#include "Version.h"
#include "base/ApplicationTitle.h"
#include "base/RunObserver.h"
#include "widgets/MessageBox.h"
#include "widgets/Twips.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {

// The box's size in twips; its controls are placed in twips within it.
constexpr int BoxWidth = 7305;
constexpr int BoxHeight = 3555;

QLabel* makeLabel(QWidget* parent, const char* objectName)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromUtf8(objectName));
    label->setTextFormat(Qt::PlainText);
    return label;
}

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
    QFont titleFont(QStringLiteral("微软雅黑"));
    titleFont.setPointSize(18);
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
    m_version->setText(QCoreApplication::translate("AboutBox", "版本 ") + QStringLiteral(MINGJING_VERSION));
    m_title->setText(applicationTitle());
    m_description->setText(QCoreApplication::translate("AboutBox", "软件制作：") +
                           QStringLiteral("棠岚软件 ") +
                           QCoreApplication::translate("AboutBox", makerpages::MakerContact));
    m_address->setText(QCoreApplication::translate("AboutBox", "网址：") +
                       QString::fromUtf8(makerpages::MakerHomePage));
    m_system->setText(QCoreApplication::translate("AboutBox", "本机操作系统：") + windowsVersionText);
    m_system->setToolTip(m_system->text());
    m_description->setToolTip(m_description->text());
}

void AboutBox::placeControls()
{
    const QSize box(twips::toPixels(BoxWidth), twips::toPixels(BoxHeight));
    setFixedSize(box);

    m_icon->adjustSize();
    m_icon->move(twips::toPixels(150), twips::toPixels(630));
    twips::placeSizedToText(m_title, 2685, 75);
    twips::placeSizedToText(m_version, 2745, 810);
    twips::placeSizedToText(m_description, 2745, 1125);
    twips::placeSizedToText(m_address, 2745, 1440);
    twips::placeSizedToText(m_system, 165, 2085);
    // A text longer than the box (an operating system's long name) is cut at its edge; the tool tip
    // has all of it.
    for (QLabel* label : {m_title, m_version, m_description, m_address, m_system}) {
        const int room = box.width() - label->x() - twips::toPixels(90);
        if (label->width() > room)
            label->resize(room, label->height());
    }

    // An etched separator: a grey line over a white one.
    m_lineDark->setGeometry(twips::toPixels(90), twips::toPixels(2445), twips::toPixels(7245 - 90), 1);
    m_lineLight->setGeometry(twips::toPixels(105), twips::toPixels(2460), twips::toPixels(7275 - 105), 2);

    twips::place(m_disclaimer, 255, 2610, 3630, 825);
    twips::place(m_ok, 5460, 2640, 1500, 345);
    twips::place(m_sysInfo, 5475, 3090, 1485, 345);
}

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

void AboutBox::startSystemInformation()
{
    if (!startSystemInformationTool(m_shell))
        MessageBox::show(this, QCoreApplication::translate("AboutBox", "此时系统信息不可用"),
                         MessageKind::Plain);
}
