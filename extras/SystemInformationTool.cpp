#include "SystemInformationTool.h"

#include "actions/ShellServices.h"

#include <QStandardPaths>

const std::vector<SystemInformationProgram>& knownSystemInformationPrograms()
{
    // Hardware and system profilers first, then the information pages of the desktops' own
    // settings: KDE's Info Center, and the "About" page of GNOME's settings.
    static const std::vector<SystemInformationProgram> programs = {
        {QStringLiteral("hardinfo2"), {}},
        {QStringLiteral("hardinfo"), {}},
        {QStringLiteral("kinfocenter"), {}},
        {QStringLiteral("gnome-control-center"), {QStringLiteral("info-overview")}},
        {QStringLiteral("cpu-x"), {}},
    };
    return programs;
}

bool startSystemInformationTool(ShellServices& shell)
{
    for (const SystemInformationProgram& candidate : knownSystemInformationPrograms()) {
        if (!QStandardPaths::findExecutable(candidate.program).isEmpty())
            return shell.startProgram(candidate.program, candidate.arguments);
    }
    return false;
}
