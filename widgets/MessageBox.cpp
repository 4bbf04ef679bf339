#include "MessageBox.h"

#include "base/ApplicationTitle.h"

#include <QMessageBox>

namespace {

MessageBox::Hook& currentHook()
{
    static MessageBox::Hook hook;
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
