#pragma once

#include <QString>

#include <functional>

class QWidget;

enum class MessageKind
{
    Error,       // refusals and failures: the critical icon
    Information, // completion reports
    Plain,       // errors reported by the platform while files are read: no icon
};

// Every message of the program: modal, the application title as caption, one OK button, the icon
// chosen by the kind. A hook can take the boxes instead of showing them, so tests and scripted
// runs never block on a modal loop.
class MessageBox
{
public:
    struct Shown
    {
        QString caption;
        QString text;
        MessageKind kind = MessageKind::Plain;
    };
    using Hook = std::function<void(const Shown&)>;

    static void show(QWidget* parent, const QString& text, MessageKind kind);
    // A question with Yes and No buttons, No the default; true for Yes.
    static bool ask(QWidget* parent, const QString& text);
    // A message with a long list below it (one line per item), shown in a scrolling box of its
    // own so a list of thousands of lines never outgrows the screen. A hook sees text and details
    // joined by a line break.
    static void showWithDetails(QWidget* parent, const QString& text, const QString& details,
                                MessageKind kind);

    // While a hook is set, boxes go to it and nothing is shown. Returns the hook it replaced.
    static Hook setHook(Hook hook);
    // While set, questions go to it (its answer is the user's) and nothing is shown.
    using AskHook = std::function<bool(const Shown&)>;
    static AskHook setAskHook(AskHook hook);

    static QString caption();
};
