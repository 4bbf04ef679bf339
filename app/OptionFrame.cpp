#include "OptionFrame.h"

#include "widgets/WindowTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <iterator>

namespace {

template <typename Widget> Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The system's font, in bold.
template <typename Widget> Widget* bold(Widget* widget)
{
    QFont font = widget->font();
    font.setBold(true);
    widget->setFont(font);
    return widget;
}

// The columns of the frame's grid. Rows 1 and 2 share their columns, so the second label of each
// starts at one edge; the root box and the progress bar take the room a wider window gives.
enum Column
{
    LabelColumn,
    FieldColumn,
    ClearColumn,
    SecondLabelColumn,
    SecondFieldColumn,
    GrowingColumn,
    BrowseColumn,
    StartColumn,
    RightMarginColumn,
};

enum Row
{
    RootRow,
    PatternRow,
    NameRow,
    FoldRow,
    RowCount
};

} // namespace

OptionFrame::OptionFrame(QWidget* parent) : QGroupBox(parent)
{
    setObjectName(QStringLiteral("optionFrame"));
    auto label = [this](const char* name, const QString& text) {
        return bold(named(new QLabel(text, this), name));
    };

    m_rootEdit = named(new QLineEdit(this), "rootBox");
    m_browseButton =
        named(new QPushButton(QCoreApplication::translate("OptionFrame", "指定目录"), this), "browseButton");
    m_startStopButton = named(new QPushButton(idleCaption(), this), "startButton");
    m_startStopButton->setAutoFillBackground(true);

    m_patternBox = named(new QComboBox(this), "patternBox");
    m_patternBox->setEditable(true);
    m_patternBox->setInsertPolicy(QComboBox::NoInsert);
    m_patternBox->setToolTip(
        QCoreApplication::translate("OptionFrame", "[格式写法：*.*或者*.mp3或者*.ape;*.flc]"));
    // A long pattern in the history must not widen the window.
    m_patternBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_patternBox->setMinimumContentsLength(20);
    m_patternBox->installEventFilter(this);
    m_clearHistoryButton = named(new QPushButton(QCoreApplication::translate("OptionFrame", "清空"), this),
                                 "clearHistoryButton");

    m_extensionRuleBox = named(new QComboBox(this), "extensionRuleBox");
    m_extensionRuleBox->addItems({QCoreApplication::translate("OptionFrame", "相同"),
                                  QCoreApplication::translate("OptionFrame", "不相同"),
                                  QCoreApplication::translate("OptionFrame", "可以相同")});
    m_sameSizeCheck =
        bold(named(new QCheckBox(QCoreApplication::translate("OptionFrame", "列出文件大小相同项"), this),
                   "sameSizeCheck"));

    m_nameModeBox = named(new QComboBox(this), "nameModeBox");
    m_nameModeBox->addItems({QCoreApplication::translate("OptionFrame", "文件名不变（不处理）"),
                             QCoreApplication::translate("OptionFrame", "屏蔽文件名中[]及其中内容"),
                             QCoreApplication::translate("OptionFrame", "屏蔽文件名中()及其中内容"),
                             QCoreApplication::translate("OptionFrame", "屏蔽文件名中[]和()及其中内容")});
    m_minLengthBox = named(new QComboBox(this), "minLengthBox");
    m_progressBar = named(new QProgressBar(this), "progressBar");
    m_progressBar->setRange(0, 1);
    m_progressBar->setValue(0);
    m_progressBar->setTextVisible(false);

    // A box of choices shows its longest entry whole; the layout never makes it narrower.
    for (QComboBox* box : {m_extensionRuleBox, m_nameModeBox, m_minLengthBox})
        box->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setVerticalSpacing(4);
    grid->addWidget(label("rootLabel", QCoreApplication::translate("OptionFrame", "搜索目录：")), RootRow,
                    LabelColumn);
    grid->addWidget(m_rootEdit, RootRow, FieldColumn, 1, BrowseColumn - FieldColumn);
    grid->addWidget(m_browseButton, RootRow, BrowseColumn);

    grid->addWidget(label("patternLabel", QCoreApplication::translate("OptionFrame", "搜索文件扩展名：")),
                    PatternRow, LabelColumn);
    grid->addWidget(m_patternBox, PatternRow, FieldColumn);
    grid->addWidget(m_clearHistoryButton, PatternRow, ClearColumn);
    grid->addWidget(
        label("extensionRuleLabel", QCoreApplication::translate("OptionFrame", "相似文件的扩展名：")),
        PatternRow, SecondLabelColumn);
    grid->addWidget(m_extensionRuleBox, PatternRow, SecondFieldColumn);
    // The check boxes of the similarity options, left to right; a new one joins this row.
    auto* checkRow = new QHBoxLayout;
    checkRow->addWidget(m_sameSizeCheck);
    m_contentCheck = bold(named(new QCheckBox(windowtexts::compareContentOption(), this), "contentCheck"));
    checkRow->addWidget(m_contentCheck);
    checkRow->addStretch();
    grid->addLayout(checkRow, PatternRow, GrowingColumn, 1, StartColumn - GrowingColumn);

    // The name folds: a row of their own, under the name options they change.
    auto* foldRow = new QHBoxLayout;
    addFoldChecks(foldRow);
    foldRow->addStretch();
    grid->addLayout(foldRow, FoldRow, FieldColumn, 1, StartColumn - FieldColumn);

    grid->addWidget(label("nameModeLabel", QCoreApplication::translate("OptionFrame", "文件名处理：")),
                    NameRow, LabelColumn);
    grid->addWidget(m_nameModeBox, NameRow, FieldColumn, 1, SecondLabelColumn - FieldColumn);
    grid->addWidget(label("minLengthLabel", QCoreApplication::translate("OptionFrame", "文件名字数大于：")),
                    NameRow, SecondLabelColumn);
    grid->addWidget(m_minLengthBox, NameRow, SecondFieldColumn);
    grid->addWidget(m_progressBar, NameRow, GrowingColumn, 1, StartColumn - GrowingColumn);

    // The start button stands beside all three rows, about two rows high, with some room on its
    // right as in the window's first design.
    m_startStopButton->setMinimumHeight(2 * m_startStopButton->sizeHint().height());
    grid->addWidget(m_startStopButton, RootRow, StartColumn, RowCount, 1, Qt::AlignVCenter);
    grid->setColumnMinimumWidth(StartColumn, m_startStopButton->sizeHint().width() * 3 / 2);
    grid->setColumnStretch(GrowingColumn, 4);
    grid->setColumnStretch(RightMarginColumn, 1);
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

void OptionFrame::addFoldChecks(QHBoxLayout* row)
{
    // In the font of the size check box.
    auto check = [this, row](const char* name, const QString& caption) {
        auto* box = bold(named(new QCheckBox(caption, this), name));
        row->addWidget(box);
        return box;
    };
    m_foldVariantsCheck =
        check("foldVariantsCheck", QCoreApplication::translate("OptionFrame", "繁简视为相同"));
    m_foldWidthCheck =
        check("foldWidthCheck", QCoreApplication::translate("OptionFrame", "全角半角视为相同"));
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
    // On yellow only dark text reads, whatever the palette's button text is.
    palette.setColor(QPalette::ButtonText,
                     running ? QColor(Qt::black) : this->palette().color(QPalette::ButtonText));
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
