#pragma once

#include "AnalysisOptions.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <vector>

// A flag any thread may raise and the run reads; copied by its value.
class StopFlag
{
public:
    StopFlag(bool raised = false) : m_raised(raised) {}
    StopFlag(const StopFlag& other) : m_raised(other.m_raised.load(std::memory_order_relaxed)) {}
    StopFlag& operator=(const StopFlag& other)
    {
        m_raised.store(other.m_raised.load(std::memory_order_relaxed), std::memory_order_relaxed);
        return *this;
    }
    StopFlag& operator=(bool raised)
    {
        m_raised.store(raised, std::memory_order_relaxed);
        return *this;
    }
    operator bool() const { return m_raised.load(std::memory_order_relaxed); }

private:
    std::atomic<bool> m_raised;
};

// The state a search run leaves behind for the next one. It lives as long as the window, so the
// folder cache survives between runs. While a run goes, only the run touches it, except the stop
// flag, which any thread may raise.
struct RunState
{
    StopFlag stopRequested;
    QString extensionFilter;
    ExtensionRule extensionRule = ExtensionRule::Same;
    // A name or token takes part in the name passes only when it has more characters than this.
    int minNameLength = 0;
    // The type text of files the system does not describe.
    QString genericFileType;

    // The folders of the last full walk in visiting order, the root first and exactly as typed.
    QStringList folderCache;
    // The same folders as the bytes the walk opens.
    std::vector<QByteArray> folderCacheNative;
    QString cachedRoot;
    bool folderCacheValid = false;

    // A stop click: the running walk or analysis ends at its next test, and the next run walks
    // (the run drops its folder cache when it ends stopped).
    void requestStop() { stopRequested = true; }
    bool stopped() const { return stopRequested; }
};
