#include "WindowRunHost.h"

#include "OptionFrame.h"
#include "lists/AllFilesModel.h"
#include "lists/FileIconCache.h"
#include "lists/ResultListView.h"
#include "lists/ResultTabs.h"
#include "lists/SimilarFilesModel.h"
#include "widgets/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

WindowRunHost::WindowRunHost(const Controls& controls) : m_controls(controls), m_eventPacer(YieldIntervalMs)
{}

QString WindowRunHost::rootText() const
{
    return m_controls.options->rootEdit()->text();
}

QString WindowRunHost::patternText() const
{
    return m_controls.options->patternBox()->currentText();
}

ExtensionRule WindowRunHost::extensionRule() const
{
    return m_controls.options->extensionRule();
}

int WindowRunHost::minNameLength() const
{
    return m_controls.options->minNameLength();
}

QStringList WindowRunHost::patternHistory() const
{
    const QComboBox* box = m_controls.options->patternBox();
    QStringList entries;
    entries.reserve(box->count());
    for (int i = 0; i < box->count(); ++i)
        entries.append(box->itemText(i));
    return entries;
}

void WindowRunHost::appendPatternToHistory(const QString& pattern)
{
    QComboBox* box = m_controls.options->patternBox();
    const QString editText = box->currentText();
    box->addItem(pattern);
    box->setEditText(editText);
}

bool WindowRunHost::sameSizeChecked() const
{
    return m_controls.options->sameSizeCheck()->isChecked();
}

std::optional<NameMode> WindowRunHost::nameMode() const
{
    return m_controls.options->nameMode();
}

// A run reports its status text for every file and its progress for every file; setting the
// widgets each time would lay out the label and repaint the bar (a progress bar repaints at once)
// hundreds of thousands of times. They are set when the window gets to show them: when events are
// processed, before a message, and at the end of the run.
void WindowRunHost::statusText(const QString& text)
{
    m_pendingStatus = PendingStatus{text, {}};
}

void WindowRunHost::fileStatusText(const QString& prefix, QStringView name)
{
    m_pendingStatus = PendingStatus{prefix, name.toString()};
}

void WindowRunHost::progressRange(int maximum)
{
    // A bar whose maximum equals its minimum shows a busy animation; an empty bar is meant.
    m_pendingMaximum = std::max(1, maximum);
    m_pendingValue = 0;
}

void WindowRunHost::progressValue(int value)
{
    m_pendingValue = value;
}

void WindowRunHost::showPending()
{
    if (m_pendingStatus) {
        m_controls.statusPanel->setText(m_pendingStatus->prefix + m_pendingStatus->name);
        m_pendingStatus.reset();
    }
    QProgressBar* bar = m_controls.options->progressBar();
    if (m_pendingMaximum >= 0) {
        bar->setRange(0, m_pendingMaximum);
        m_pendingMaximum = -1;
    }
    if (m_pendingValue >= 0) {
        bar->setValue(std::clamp(m_pendingValue, bar->minimum(), bar->maximum()));
        m_pendingValue = -1;
    }
}

void WindowRunHost::yieldPoint()
{
    if (!m_eventPacer.due())
        return;
    showPending();
    QCoreApplication::processEvents();
    m_eventPacer.processed();
}

void WindowRunHost::message(const QString& text, MessageKind kind)
{
    showPending();
    MessageBox::show(m_controls.window, text, kind);
}

void WindowRunHost::enableOptions(bool enabled)
{
    m_controls.options->patternBox()->setEnabled(enabled);
    m_controls.options->extensionRuleBox()->setEnabled(enabled);
    m_controls.options->minLengthBox()->setEnabled(enabled);
}

void WindowRunHost::runStarted()
{
    // Bands of an earlier keyword search go with the old rows.
    m_controls.allFiles->clearBands();
    m_runActive = true;
    m_controls.options->showRunning(m_runActive);
    enableOptions(false);
    m_eventPacer.reset();
}

void WindowRunHost::listsCleared()
{
    m_controls.allFiles->clear();
    m_controls.similarFiles->clear();
}

std::shared_ptr<const std::vector<int>>
WindowRunHost::iconIndexesFor(const std::shared_ptr<const FileEntryList>& entries)
{
    if (!entries)
        return nullptr;
    if (entries != m_iconEntries) {
        m_iconIndexes = m_controls.icons->indexesFor(*entries);
        m_iconEntries = entries;
    }
    return m_iconIndexes;
}

void WindowRunHost::allEntriesReady(const std::shared_ptr<const FileEntryList>& entries)
{
    m_controls.allFiles->fill(entries, iconIndexesFor(entries));
    m_controls.tabs->allFilesView()->fitColumns();
    m_controls.tabs->showAllFilesCount(m_controls.allFiles->rowCount());
}

void WindowRunHost::similarEntriesReady(const std::shared_ptr<const FileEntryList>& entries,
                                        const std::shared_ptr<const SimilarEntries>& similar)
{
    m_controls.similarFiles->fill(entries, similar, iconIndexesFor(entries));
    m_controls.tabs->showSimilarFilesCount(m_controls.similarFiles->rowCount());
    m_controls.tabs->similarFilesView()->fitColumns();
}

void WindowRunHost::runFinished()
{
    showPending();
    m_runActive = false;
    m_controls.options->showRunning(m_runActive);
    enableOptions(true);
    // The lists hold the run's results from here on; the host keeps nothing of them.
    m_iconEntries.reset();
    m_iconIndexes.reset();
}
