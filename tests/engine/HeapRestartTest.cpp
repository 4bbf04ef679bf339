#include <QCoreApplication>
#include <QProcess>

#include <gtest/gtest.h>

// The programs start themselves once more with a heap setting; what they pass on must be what
// they were given, and the system must still show them under their own name.
TEST(HeapRestart, KeepsArgumentsAndHandsOnTheCallersEnvironment)
{
    const struct
    {
        const char* what;
        const char* tunables; // nullptr: unset
        const char* seenAfter;
    } cases[] = {
        {"no settings", nullptr, "(unset)"},
        {"settings of the caller", "glibc.malloc.check=0", "glibc.malloc.check=0"},
        {"the caller chose the heap itself", "glibc.malloc.hugetlb=0", "glibc.malloc.hugetlb=0"},
    };
    const QStringList arguments = {QStringLiteral("-rf"), QStringLiteral("a b;$(touch x)"),
                                   QStringLiteral("歌曲")};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("GLIBC_TUNABLES"));
        if (test.tunables)
            environment.insert(QStringLiteral("GLIBC_TUNABLES"), QString::fromUtf8(test.tunables));
        QProcess probe;
        probe.setProcessEnvironment(environment);
        probe.start(QCoreApplication::applicationDirPath() + QStringLiteral("/heap_restart_probe"),
                    arguments);
        ASSERT_TRUE(probe.waitForFinished(10000));
        ASSERT_EQ(probe.exitCode(), 0);
        const QString output = QString::fromUtf8(probe.readAllStandardOutput());
        // The system keeps the first 15 bytes of a process's name.
        EXPECT_EQ(
            output,
            QStringLiteral("arg:-rf\narg:a b;$(touch x)\narg:歌曲\ntunables:%1\nmarker:(unset)\nname:%2\n")
                .arg(QString::fromUtf8(test.seenAfter), QStringLiteral("heap_restart_probe").left(15)));
    }
}
