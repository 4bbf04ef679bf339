#pragma once

#include "base/AnalysisOptions.h"

#include <QGroupBox>
#include <QStringList>

#include <optional>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QProgressBar;
class QPushButton;

// The option frame at the top of the main window: root folder, patterns, the start/stop button,
// the similarity options and the progress bar, in a grid of three rows beside the start button.
class OptionFrame : public QGroupBox
{
    Q_OBJECT

public:
    explicit OptionFrame(QWidget* parent = nullptr);

    QLineEdit* rootEdit() const { return m_rootEdit; }
    QPushButton* browseButton() const { return m_browseButton; }
    QPushButton* startStopButton() const { return m_startStopButton; }
    QComboBox* patternBox() const { return m_patternBox; }
    QPushButton* clearHistoryButton() const { return m_clearHistoryButton; }
    QComboBox* extensionRuleBox() const { return m_extensionRuleBox; }
    QCheckBox* sameSizeCheck() const { return m_sameSizeCheck; }
    QComboBox* nameModeBox() const { return m_nameModeBox; }
    QComboBox* minLengthBox() const { return m_minLengthBox; }
    QProgressBar* progressBar() const { return m_progressBar; }
    // "繁简视为相同" and "全角半角视为相同", on a row of their own below the others.
    QCheckBox* foldVariantsCheck() const { return m_foldVariantsCheck; }
    QCheckBox* foldWidthCheck() const { return m_foldWidthCheck; }
    QCheckBox* contentCheck() const { return m_contentCheck; }

    // The analysis options the boxes show, as the run takes them.
    ExtensionRule extensionRule() const;
    int minNameLength() const;
    std::optional<NameMode> nameMode() const;
    // The minimum-length box offers the lengths from..to.
    void setMinNameLengthChoices(int from, int to);

    // The entries of the pattern list (the history of patterns, "every listed pattern" among them).
    QStringList patternEntries() const;
    void appendPatternEntry(const QString& pattern);
    void setPatternEntries(const QStringList& entries, const QString& editText);

    // The start/stop button: idle "开始搜索" in the button colour, running "停止搜索" in yellow.
    void showRunning(bool running);
    static QString idleCaption();

signals:
    // The pattern box received the keyboard focus.
    void patternBoxFocused();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The check boxes of the name folds, joined to the row of the similarity options.
    void addFoldChecks(QHBoxLayout* row);

    QLineEdit* m_rootEdit = nullptr;
    QPushButton* m_browseButton = nullptr;
    QPushButton* m_startStopButton = nullptr;
    QComboBox* m_patternBox = nullptr;
    QPushButton* m_clearHistoryButton = nullptr;
    QComboBox* m_extensionRuleBox = nullptr;
    QCheckBox* m_sameSizeCheck = nullptr;
    QComboBox* m_nameModeBox = nullptr;
    QComboBox* m_minLengthBox = nullptr;
    QProgressBar* m_progressBar = nullptr;
    QCheckBox* m_foldVariantsCheck = nullptr;
    QCheckBox* m_foldWidthCheck = nullptr;
    QCheckBox* m_contentCheck = nullptr;
};
