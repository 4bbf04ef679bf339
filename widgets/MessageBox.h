#pragma once

#include "base/RunObserver.h"

#include <QString>

#include <functional>

class QWidget;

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

    // While a hook is set, boxes go to it and nothing is shown. Returns the hook it replaced.
    static Hook setHook(Hook hook);

    static QString caption();
};
