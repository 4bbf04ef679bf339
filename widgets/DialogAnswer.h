#pragma once

#include <functional>
#include <utility>

// A modal dialog answered in advance, so tests and scripted runs never block on a modal loop.
// While an answerer is set, the dialog shows nothing: it hands the answerer what it would have
// asked and takes the answerer's return as the user's answer. Each dialog names its own kind by
// itself and what it asks, e.g. DialogAnswer<FolderDialog, QString(const QString& title, const
// QString& startFolder)>, so one dialog's answerer can never answer another.
template <typename Dialog, typename Signature> class DialogAnswer;

template <typename Dialog, typename Result, typename... Question>
class DialogAnswer<Dialog, Result(Question...)>
{
public:
    using Answerer = std::function<Result(Question...)>;

    static bool isSet() { return static_cast<bool>(current()); }

    // The answer of the answerer set. Called on a copy: an answerer may replace itself.
    static Result answer(Question... question)
    {
        const Answerer answerer = current();
        return answerer(std::forward<Question>(question)...);
    }

    // Sets the answerer (an empty one lets the dialog show again); returns the one it replaced.
    static Answerer set(Answerer answerer) { return std::exchange(current(), std::move(answerer)); }

    // Answers for as long as it lives, then puts back the answerer it replaced.
    class Scope
    {
    public:
        explicit Scope(Answerer answerer) : m_previous(set(std::move(answerer))) {}
        ~Scope() { set(std::move(m_previous)); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Answerer m_previous;
    };

private:
    static Answerer& current()
    {
        static Answerer answerer;
        return answerer;
    }
};
