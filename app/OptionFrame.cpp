#include "OptionFrame.h"

#include "widgets/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <iterator>

namespace {

template <typename Widget> Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QFont boldFont(const QString& family)
{
    QFont font(family);
    font.setPointSize(9);
    font.setBold(true);
    return font;
}

} // namespace

OptionFrame::OptionFrame(QWidget* parent) : QGroupBox(parent)
{
    setObjectName(QStringLiteral("optionFrame"));
    const QFont labelFont = boldFont(QStringLiteral("微软雅黑"));

    auto label = [this, &labelFont](const char* name, const QString& text, int left, int top) {
        auto* l = named(new QLabel(text, this), name);
        l->setFont(labelFont);
        twips::placeSizedToText(l, left, top);
    };

    label("rootLabel", QCoreApplication::translate("OptionFrame", "搜索目录："), 165, 240);
    m_rootEdit = named(new QLineEdit(this), "rootBox");
    twips::place(m_rootEdit, 1035, 225, 9120, 270);
    m_browseButton =
        named(new QPushButton(QCoreApplication::translate("OptionFrame", "指定目录"), this), "browseButton");
    twips::place(m_browseButton, 10320, 210, 1215, 300);
    m_startStopButton = named(new QPushButton(idleCaption(), this), "startButton");
    m_startStopButton->setAutoFillBackground(true);
    twips::place(m_startStopButton, 11955, 390, 1215, 675);

    label("patternLabel", QCoreApplication::translate("OptionFrame", "搜索文件扩展名："), 165, 615);
    m_patternBox = named(new QComboBox(this), "patternBox");
    m_patternBox->setEditable(true);
    m_patternBox->setInsertPolicy(QComboBox::NoInsert);
    m_patternBox->setToolTip(
        QCoreApplication::translate("OptionFrame", "[格式写法：*.*或者*.mp3或者*.ape;*.flc]"));
    twips::place(m_patternBox, 1560, 585, 2460, 300);
    m_patternBox->installEventFilter(this);
    m_clearHistoryButton = named(new QPushButton(QCoreApplication::translate("OptionFrame", "清空"), this),
                                 "clearHistoryButton");
    twips::place(m_clearHistoryButton, 4080, 585, 750, 300);

    label("extensionRuleLabel", QCoreApplication::translate("OptionFrame", "相似文件的扩展名："), 5415, 608);
    m_extensionRuleBox = named(new QComboBox(this), "extensionRuleBox");
    m_extensionRuleBox->addItems({QCoreApplication::translate("OptionFrame", "相同"),
                                  QCoreApplication::translate("OptionFrame", "不相同"),
                                  QCoreApplication::translate("OptionFrame", "可以相同")});
    twips::place(m_extensionRuleBox, 7050, 585, 1170, 300);

    m_sameSizeCheck =
        named(new QCheckBox(QCoreApplication::translate("OptionFrame", "列出文件大小相同项"), this),
              "sameSizeCheck");
    m_sameSizeCheck->setFont(boldFont(QStringLiteral("宋体")));
    twips::place(m_sameSizeCheck, 9450, 645, 2085, 180);

    label("nameModeLabel", QCoreApplication::translate("OptionFrame", "文件名处理："), 165, 990);
    m_nameModeBox = named(new QComboBox(this), "nameModeBox");
    m_nameModeBox->addItems({QCoreApplication::translate("OptionFrame", "文件名不变（不处理）"),
                             QCoreApplication::translate("OptionFrame", "屏蔽文件名中[]及其中内容"),
                             QCoreApplication::translate("OptionFrame", "屏蔽文件名中()及其中内容"),
                             QCoreApplication::translate("OptionFrame", "屏蔽文件名中[]和()及其中内容")});
    twips::place(m_nameModeBox, 1260, 960, 2760, 300);

    label("minLengthLabel", QCoreApplication::translate("OptionFrame", "文件名字数大于："), 5415, 983);
    m_minLengthBox = named(new QComboBox(this), "minLengthBox");
    twips::place(m_minLengthBox, 6855, 960, 705, 300);

    m_progressBar = named(new QProgressBar(this), "progressBar");
    m_progressBar->setRange(0, 1);
    m_progressBar->setValue(0);
    m_progressBar->setTextVisible(false);
    twips::place(m_progressBar, 7980, 998, 3555, 225);
}

// The boxes list their choices in the order of these values.
ExtensionRule OptionFrame::extensionRule() const
{
    static constexpr ExtensionRule rules[] = {ExtensionRule::Same, ExtensionRule::Different,
                                              ExtensionRule::Any};
    const int index = m_extensionRuleBox->currentIndex();
    Q_ASSERT(index >= 0 && index < static_cast<int>(std::size(rules)));
    return rules[std::clamp(index, 0, static_cast<int>(std::size(rules)) - 1)];
}

int OptionFrame::minNameLength() const
{
    return m_minLengthBox->currentData().toInt();
}

void OptionFrame::setMinNameLengthChoices(int from, int to)
{
    m_minLengthBox->clear();
    for (int n = from; n <= to; ++n)
        m_minLengthBox->addItem(QString::number(n), n);
}

// The box lists the modes in the order of these values.
std::optional<NameMode> OptionFrame::nameMode() const
{
    static constexpr NameMode modes[] = {NameMode::WholeNames, NameMode::TokensWithoutSquareBrackets,
                                         NameMode::TokensWithoutRoundBrackets,
                                         NameMode::TokensWithoutAnyBrackets};
    const int index = m_nameModeBox->currentIndex();
    Q_ASSERT(index >= 0 && index < static_cast<int>(std::size(modes)));
    return modes[std::clamp(index, 0, static_cast<int>(std::size(modes)) - 1)];
}

QStringList OptionFrame::patternEntries() const
{
    QStringList entries;
    entries.reserve(m_patternBox->count());
    for (int i = 0; i < m_patternBox->count(); ++i)
        entries.append(m_patternBox->itemText(i));
    return entries;
}

void OptionFrame::appendPatternEntry(const QString& pattern)
{
    // Adding an entry must not change what is typed in the box.
    const QString editText = m_patternBox->currentText();
    m_patternBox->addItem(pattern);
    m_patternBox->setEditText(editText);
}

void OptionFrame::setPatternEntries(const QStringList& entries, const QString& editText)
{
    m_patternBox->clear();
    m_patternBox->addItems(entries);
    m_patternBox->setCurrentIndex(-1);
    m_patternBox->setEditText(editText);
}

void OptionFrame::showEvent(QShowEvent* event)
{
    QGroupBox::showEvent(event);
    widenToTexts();
}

void OptionFrame::widenToTexts()
{
    // The designed widths were made for another font. The boxes' entries are all in by now.
    const std::array<QWidget*, 4> controls = {m_extensionRuleBox, m_sameSizeCheck, m_nameModeBox,
                                              m_minLengthBox};
    for (QWidget* control : controls) {
        const int needed = control->sizeHint().width();
        if (needed > control->width())
            control->resize(needed, control->height());
    }
}

QString OptionFrame::idleCaption()
{
    return QCoreApplication::translate("OptionFrame", "开始搜索");
}

void OptionFrame::showRunning(bool running)
{
    m_startStopButton->setText(running ? QCoreApplication::translate("OptionFrame", "停止搜索")
                                       : idleCaption());
    QPalette palette = m_startStopButton->palette();
    palette.setColor(QPalette::Button,
                     running ? QColor(255, 255, 0) : this->palette().color(QPalette::Button));
    m_startStopButton->setPalette(palette);
}

bool OptionFrame::eventFilter(QObject* watched, QEvent* event)
{
    // Opening the drop-down list hands the focus back and forth without leaving the box.
    if (watched == m_patternBox && event->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
        emit patternBoxFocused();
    return QGroupBox::eventFilter(watched, event);
}
