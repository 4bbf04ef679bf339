#include "MessageBox.h"

#include "base/ApplicationTitle.h"

#include <QMessageBox>

namespace {

MessageBox::Hook& currentHook()
{
    static MessageBox::Hook hook;
    return hook;
}

MessageBox::AskHook& currentAskHook()
{
    static MessageBox::AskHook hook;
    return hook;
}

QMessageBox::Icon iconOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Error:
        return QMessageBox::Critical;
    case MessageKind::Information:
        return QMessageBox::Information;
    case MessageKind::Plain:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

QString MessageBox::caption()
{
    return applicationTitle();
}

MessageBox::Hook MessageBox::setHook(Hook hook)
{
    Hook previous = std::move(currentHook());
    currentHook() = std::move(hook);
    return previous;
}

MessageBox::AskHook MessageBox::setAskHook(AskHook hook)
{
    AskHook previous = std::move(currentAskHook());
    currentAskHook() = std::move(hook);
    return previous;
}

bool MessageBox::ask(QWidget* parent, const QString& text)
{
    if (currentAskHook()) {
        const AskHook hook = currentAskHook();
        return hook(Shown{caption(), text, MessageKind::Plain});
    }
    QMessageBox box(QMessageBox::Question, caption(), text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void MessageBox::showWithDetails(QWidget* parent, const QString& text, const QString& details,
                                 MessageKind kind)
{
    if (details.isEmpty() || currentHook()) {
        show(parent, details.isEmpty() ? text : text + u'\n' + details, kind);
        return;
    }
    QMessageBox box(iconOf(kind), caption(), text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDetailedText(details);
    box.exec();
}

void MessageBox::show(QWidget* parent, const QString& text, MessageKind kind)
{
    if (currentHook()) {
        // Copy first: the hook may replace itself while it runs.
        const Hook hook = currentHook();
        hook(Shown{caption(), text, kind});
        return;
    }
    // The texts carry Windows line breaks; a label breaks at a plain line feed.
    QString shownText = text;
    shownText.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(iconOf(kind), caption(), shownText, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
