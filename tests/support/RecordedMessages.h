#pragma once

#include "widgets/MessageBox.h"

#include <QList>
#include <QStringList>

#include <utility>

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

// Questions answered in turn from a list (No once the list is spent), and recorded.
class ScriptedQuestions
{
public:
    explicit ScriptedQuestions(QList<bool> answers)
        : m_answers(std::move(answers)), m_scope([this](const MessageBox::Shown& shown) {
              m_asked.append(shown.text);
              return m_answers.isEmpty() ? false : m_answers.takeFirst();
          })
    {}

    const QStringList& asked() const { return m_asked; }

private:
    QList<bool> m_answers;
    QStringList m_asked;
    MessageBox::QuestionAnswer::Scope m_scope;
};
