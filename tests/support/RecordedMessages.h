#pragma once

#include "widgets/MessageBox.h"

#include <QList>
#include <QStringList>

// Message boxes taken instead of shown, for as long as this lives.
class RecordedMessages
{
public:
    RecordedMessages() : m_answer([this](const MessageBox::Shown& shown) { m_shown.append(shown); }) {}

    const QList<MessageBox::Shown>& shown() const { return m_shown; }
    QStringList texts() const
    {
        QStringList texts;
        for (const MessageBox::Shown& shown : m_shown)
            texts.append(shown.text);
        return texts;
    }
    void clear() { m_shown.clear(); }

private:
    QList<MessageBox::Shown> m_shown;
    MessageBox::Answer::Scope m_answer;
};
