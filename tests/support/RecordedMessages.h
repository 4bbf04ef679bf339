#pragma once

#include "widgets/MessageBox.h"

#include <QList>
#include <QStringList>

// Message boxes taken instead of shown, for as long as this lives.
class RecordedMessages
{
public:
    RecordedMessages()
    {
        m_previous = MessageBox::setHook([this](const MessageBox::Shown& shown) { m_shown.append(shown); });
    }
    ~RecordedMessages() { MessageBox::setHook(std::move(m_previous)); }
    RecordedMessages(const RecordedMessages&) = delete;
    RecordedMessages& operator=(const RecordedMessages&) = delete;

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
    MessageBox::Hook m_previous;
};
