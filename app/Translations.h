#pragma once

class QCoreApplication;

// Qt's own Chinese texts for standard buttons and dialogs ("确定", "取消"). False when the
// translation file could not be loaded.
bool installChineseTranslations(QCoreApplication& application);
