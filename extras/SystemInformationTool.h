#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class ShellServices;

// The graphical system-information programs known on Linux desktops, in the order they are tried.
struct SystemInformationProgram
{
    QString program;
    QStringList arguments;
};

const std::vector<SystemInformationProgram>& knownSystemInformationPrograms();

// Starts the first known program found on PATH. False when none is installed or it did not start;
// a program that fails to start is not followed by the next one.
bool startSystemInformationTool(ShellServices& shell);
