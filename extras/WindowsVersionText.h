#pragma once

#include <QString>

// The name of the running operating system for the About box. The window asks once, when it
// opens, and keeps the text for the life of the process. On Windows it is the version name of
// the system's own version record; elsewhere the system's own product name and kernel version.
QString readWindowsVersionText();
