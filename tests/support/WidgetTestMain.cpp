#include <QApplication>
#include <QLocale>

#include <gtest/gtest.h>

// For GoogleTest binaries that need a widget application (the About box, the artwork). Test
// discovery runs them without the test environment, so without a display too: the offscreen
// platform is the default.
int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
