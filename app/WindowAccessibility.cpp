#include "WindowAccessibility.h"

#include "OptionFrame.h"
#include "lists/ResultListView.h"
#include "lists/ResultTabs.h"
#include "widgets/WindowTexts.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>

#include <vector>

namespace windowaccess {

void nameControls(QWidget& window, OptionFrame& options, ResultTabs& tabs)
{
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        const QString name = windowtexts::accessibleName(widget->objectName());
        if (!name.isEmpty())
            widget->setAccessibleName(name);
        const QString description = windowtexts::accessibleDescription(widget->objectName());
        if (!description.isEmpty())
            widget->setAccessibleDescription(description);
    }
    // The editable pattern box types into a line edit of its own, and the tab control takes the
    // focus with its tab bar: a screen reader reads these inner widgets too.
    if (QLineEdit* edit = options.patternBox()->lineEdit())
        edit->setAccessibleName(options.patternBox()->accessibleName());
    tabs.tabBar()->setAccessibleName(tabs.accessibleName());
    // A box's drop-down list is read with the box's name.
    for (QComboBox* box : options.findChildren<QComboBox*>())
        box->view()->setAccessibleName(box->accessibleName());
}

void setReadingTabOrder(OptionFrame& options, ResultTabs& tabs)
{
    // The tab control stands just before its tab bar: Tab reaches it through the bar, which
    // takes its focus, and anywhere else in the chain it would lead back to the bar.
    const std::vector<QWidget*> order = {
        options.rootEdit(),
        options.browseButton(),
        options.startStopButton(),
        options.patternBox(),
        options.clearHistoryButton(),
        options.extensionRuleBox(),
        options.sameSizeCheck(),
        options.contentCheck(),
        options.nameModeBox(),
        options.minLengthBox(),
        options.foldVariantsCheck(),
        options.foldWidthCheck(),
        &tabs,
        tabs.tabBar(),
        tabs.keywordEdit(),
        tabs.findFirstButton(),
        tabs.findNextButton(),
        tabs.findToListButton(),
        tabs.allFilesView(),
        tabs.similarFilesView(),
    };
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

} // namespace windowaccess
