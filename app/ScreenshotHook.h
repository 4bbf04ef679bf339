#pragma once

class MainWindow;

// For the screenshot and window-memory scripts only, and inert unless MINGJING_SCREENSHOT names a
// PNG file: fills the root box from MINGJING_DEMO_ROOT (and the pattern box from
// MINGJING_DEMO_PATTERN, default "*.*"), chooses the name mode from MINGJING_DEMO_NAME_MODE (0 to
// 3, the items of the name-mode box; the window's own choice when unset), starts a search, saves
// the window with the similar-files tab shown to that file and with the all-files tab shown beside
// it ("-all" before ".png"), then ends the program without saving settings.
void installScreenshotHookFromEnvironment(MainWindow& window);
