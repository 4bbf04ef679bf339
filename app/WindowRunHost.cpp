#include "WindowRunHost.h"

#include "OptionFrame.h"
#include "lists/AllFilesModel.h"
#include "lists/FileIconCache.h"
#include "lists/MessageBox.h"
#include "lists/ResultListView.h"
#include "lists/ResultTabs.h"
#include "lists/SimilarFilesModel.h"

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

QString WindowRunHost::extensionRuleText() const
{
    return m_controls.options->extensionRuleBox()->currentText();
}

QString WindowRunHost::minNameLengthText() const
{
    return m_controls.options->minLengthBox()->currentText();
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

int WindowRunHost::nameModeIndex() const
{
    return m_controls.options->nameModeBox()->currentIndex();
}

void WindowRunHost::statusText(const QString& text)
{
    m_controls.statusPanel->setText(text);
}

void WindowRunHost::progressRange(int maximum)
{
    // A bar whose maximum equals its minimum shows a busy animation; an empty bar is meant.
    m_controls.options->progressBar()->setRange(0, std::max(1, maximum));
    m_controls.options->progressBar()->setValue(0);
}

void WindowRunHost::progressValue(int value)
{
    QProgressBar* bar = m_controls.options->progressBar();
    bar->setValue(std::clamp(value, bar->minimum(), bar->maximum()));
}

void WindowRunHost::yieldPoint()
{
    if (!m_eventPacer.due())
        return;
    QCoreApplication::processEvents();
    m_eventPacer.processed();
}

void WindowRunHost::message(const QString& text, MessageKind kind)
{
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
    m_controls.options->showRunning(true);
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
    m_controls.options->showRunning(false);
    enableOptions(true);
    // The lists hold the run's results from here on; the host keeps nothing of them.
    m_iconEntries.reset();
    m_iconIndexes.reset();
}
