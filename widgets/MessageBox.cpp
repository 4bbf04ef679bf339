/*
 * Builds the program's modal message boxes and questions on QMessageBox. Each call first looks for
 * an answerer set in advance and, if there is one, hands it the caption, text and kind and returns
 * without creating a box. Otherwise it runs the box modally and turns the button or check box into
 * the return value. Texts are set as plain text, so markup in a file name is shown literally.
 */
#include "MessageBox.h"

#include "base/ApplicationTitle.h"

#include <QCheckBox>
#include <QMessageBox>

namespace {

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
    // Reached by Plain, which leaves the switch with break.
    return QMessageBox::NoIcon;
}

} // namespace

QString MessageBox::caption()
{
    return applicationTitle();
}

bool MessageBox::ask(QWidget* parent, const QString& text)
{
    if (QuestionAnswer::isSet())
        return QuestionAnswer::answer(Shown{caption(), text, MessageKind::Plain, {}});
    QMessageBox box(QMessageBox::Question, caption(), text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    // Escape or closing the window counts as No, so only a deliberate Yes returns true.
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void MessageBox::showWithDetails(QWidget* parent, const QString& text, const QString& details,
                                 MessageKind kind)
{
    // Comes before the answerer check, so without details an answerer gets the bare text from
    // show, with no trailing line break.
    if (details.isEmpty()) {
        show(parent, text, kind);
        return;
    }
    if (Answer::isSet()) {
        Answer::answer(Shown{caption(), text + u'\n' + details, kind, details});
        return;
    }
    QMessageBox box(iconOf(kind), caption(), text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDetailedText(details);
    box.exec();
}

void MessageBox::show(QWidget* parent, const QString& text, MessageKind kind)
{
    if (Answer::isSet()) {
        Answer::answer(Shown{caption(), text, kind, {}});
        return;
    }
    // The texts carry Windows line breaks; a label breaks at a plain line feed.
    QString shownText = text;
    // Changes a copy made after the answerer check; an answerer still receives the text with its
    // original line breaks.
    shownText.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(iconOf(kind), caption(), shownText, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool MessageBox::showWithCheck(QWidget* parent, const QString& text, MessageKind kind,
                               const QString& checkText)
{
    if (CheckAnswer::isSet())
        return CheckAnswer::answer(Shown{caption(), text, kind, {}}, checkText);
    // Consulted after CheckAnswer, which wins when both are set.
    if (Answer::isSet()) {
        Answer::answer(Shown{caption(), text, kind, {}});
        return false;
    }
    QString shownText = text;
    shownText.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(iconOf(kind), caption(), shownText, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    // The box owns the check box, so its state has to be read before the box goes out of scope.
    auto* check = new QCheckBox(checkText, &box);
    check->setObjectName(QStringLiteral("stopAskingCheck"));
    box.setCheckBox(check);
    box.exec();
    return check->isChecked();
}
