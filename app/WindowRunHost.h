#pragma once

#include "engine/SearchRun.h"

#include "EventPacer.h"

#include <memory>
#include <optional>
#include <vector>

class AllFilesModel;
class FileIconCache;
class OptionFrame;
class QLabel;
class QWidget;
class ResultTabs;
class SimilarFilesModel;

// The window's side of a search run: reads the controls when the run asks for them, shows
// progress and messages, and fills the lists from the run's results.
class WindowRunHost final : public RunHost
{
public:
    struct Controls
    {
        QWidget* window = nullptr;
        OptionFrame* options = nullptr;
        QLabel* statusPanel = nullptr;
        ResultTabs* tabs = nullptr;
        AllFilesModel* allFiles = nullptr;
        SimilarFilesModel* similarFiles = nullptr;
        FileIconCache* icons = nullptr;
    };

    explicit WindowRunHost(const Controls& controls);

    QString rootText() const override;
    QString patternText() const override;
    ExtensionRule extensionRule() const override;
    int minNameLength() const override;
    QStringList patternHistory() const override;
    void appendPatternToHistory(const QString& pattern) override;
    bool sameSizeChecked() const override;
    std::optional<NameMode> nameMode() const override;

    void statusText(const QString& text) override;
    void fileStatusText(const QString& prefix, QStringView name) override;
    void progressRange(int maximum) override;
    void progressValue(int value) override;
    void yieldPoint() override;
    void message(const QString& text, MessageKind kind) override;

    void runStarted() override;
    void listsCleared() override;
    void allEntriesReady(const std::shared_ptr<const FileEntryList>& entries) override;
    void similarEntriesReady(const std::shared_ptr<const FileEntryList>& entries,
                             const std::shared_ptr<const SimilarEntries>& similar) override;
    void runFinished() override;

    // True between runStarted and runFinished.
    bool isRunActive() const { return m_runActive; }

    // Events are processed at most once per this many milliseconds of yields.
    static constexpr qint64 YieldIntervalMs = 10;

private:
    std::shared_ptr<const std::vector<int>>
    iconIndexesFor(const std::shared_ptr<const FileEntryList>& entries);
    void enableOptions(bool enabled);
    // Puts the latest status text and progress on the widgets.
    void showPending();

    Controls m_controls;
    bool m_runActive = false;
    EventPacer m_eventPacer;
    // The latest status text, in the two parts it was given in.
    struct PendingStatus
    {
        QString prefix;
        QString name;
    };
    std::optional<PendingStatus> m_pendingStatus;
    int m_pendingMaximum = -1; // -1: nothing new
    int m_pendingValue = -1;
    std::shared_ptr<const FileEntryList> m_iconEntries;
    std::shared_ptr<const std::vector<int>> m_iconIndexes;
};
