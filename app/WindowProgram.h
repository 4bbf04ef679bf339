#pragma once

#include <functional>

class MainWindow;

// The window program from the application object to the end of its event loop: the interface
// locale and translations, the launcher's id and icon, the main window on the real file system,
// shell services and settings file, shown maximised. beforeShow, when given, gets the window
// after it is made and before it is shown. Returns the exit code of the event loop.
int runWindowProgram(int argc, char** argv, const std::function<void(MainWindow&)>& beforeShow = {});
