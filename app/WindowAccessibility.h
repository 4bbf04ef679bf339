#pragma once

class OptionFrame;
class QWidget;
class ResultTabs;

// What a screen reader and the keyboard need of the main window, kept apart from its layout.
namespace windowaccess {

// Gives every control the name a screen reader reads ("搜索目录" for the root box) and the lists
// their descriptions.
void nameControls(QWidget& window, OptionFrame& options, ResultTabs& tabs);

// The Tab key's order: the option frame in reading order (row by row, left to right), then the
// tabs, then the keyword strip and the list of the tab shown.
void setReadingTabOrder(OptionFrame& options, ResultTabs& tabs);

} // namespace windowaccess
