#pragma once

#include "DialogAnswer.h"

#include <QString>

class QWidget;

enum class MessageKind
{
    Error,       // refusals and failures: the critical icon
    Information, // completion reports
    Plain,       // errors reported by the platform while files are read: no icon
};

// Every message of the program: modal, the application title as caption, one OK button, the icon
// chosen by the kind. Boxes and questions can be answered in advance (widgets/DialogAnswer.h).
class MessageBox
{
public:
    struct Shown
    {
        QString caption;
        QString text;
        MessageKind kind = MessageKind::Plain;
        // showWithDetails: the list it shows below the message (text holds it too).
        QString details;
    };
    // While set, boxes go to it and nothing is shown.
    using Answer = DialogAnswer<MessageBox, void(const Shown&)>;
    // While set, questions go to it (its answer is the user's) and nothing is shown.
    using QuestionAnswer = DialogAnswer<MessageBox, bool(const Shown&)>;

    static void show(QWidget* parent, const QString& text, MessageKind kind);
    // A question with Yes and No buttons, No the default; true for Yes.
    static bool ask(QWidget* parent, const QString& text);
    // A message with a long list below it (one line per item), shown in a scrolling box of its
    // own so a list of thousands of lines never outgrows the screen. An answer in advance sees
    // text and details joined by a line break.
    static void showWithDetails(QWidget* parent, const QString& text, const QString& details,
                                MessageKind kind);

    static QString caption();

    // A message with a check box below it (unchecked at first); true when the user checked it.
    // Answered in advance by a CheckAnswer (its answer is the check); without one, a box answered
    // in advance goes to the Answer and the box counts as left unchecked.
    using CheckAnswer = DialogAnswer<MessageBox, bool(const Shown&, const QString& checkText)>;
    static bool showWithCheck(QWidget* parent, const QString& text, MessageKind kind,
                              const QString& checkText);
};
