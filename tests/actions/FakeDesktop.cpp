/*
 * Lays out a small desktop below a temporary root: folders for data, configuration, programs,
 * records and work files, with shell scripts standing in for applications. environment() points
 * HOME, PATH and the XDG variables at that tree, so a process started with it finds just the
 * programs a test has added. Each script writes its arguments to a file under records, which
 * takeArguments, ran and takeRunCount read back; those must therefore be called after the launch.
 */
#include "FakeDesktop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtCore/qtestsupport_core.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Replaces the whole file. A file that cannot be opened is skipped without a report, so a failure
// shows only later, as a missing program or record.
void writeText(const QString& fileName, const QString& text, bool executable = false)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    file.write(text.toUtf8());
    file.close();
    if (executable)
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                            QFileDevice::ExeOther);
}

} // namespace

FakeDesktop::FakeDesktop()
{
    for (const char* folder :
         {"home", "data/applications", "config", "system-data", "system-config", "bin", "records", "work"})
        QDir(m_root.text()).mkpath(QString::fromLatin1(folder));
    // Content types come from the system's MIME database, applications only from here.
    QFile::link(QStringLiteral("/usr/share/mime"), path(QStringLiteral("system-data/mime")));
    // Writes the list with its heading alone, so that it exists before an application is added.
    writeMimeApps();
}

// Returns the path of the script. It calls /bin/mv by its full path because PATH in the fake
// environment holds only the bin folder, while echo and printf are built into the shell.
QString FakeDesktop::writeRecorder(const QString& name)
{
    const QString record = path(QStringLiteral("records/") + name);
    const QString program = path(QStringLiteral("bin/") + name);
    // The count, then each argument ended by a NUL byte; renamed into place so that a reader never
    // sees half a record. Each run also adds a line to a log of runs, which a second run would not
    // overwrite.
    writeText(program,
              QStringLiteral("#!/bin/sh\n"
                             "echo run >> '%1.runs'\n"
                             "{ printf '%s\\n' \"$#\"; printf '%s\\0' \"$@\"; } > '%1.part'\n"
                             "exec /bin/mv '%1.part' '%1'\n")
                  .arg(record),
              true);
    return program;
}

// The Exec line gets the script's full path followed by the field code, such as %U. All four
// values go in with one arg call, so a percent sign in one is not taken for a place marker of the
// next.
void FakeDesktop::addApplication(const QString& id, const QString& execField, const QStringList& mimeTypes)
{
    const QString program = writeRecorder(id);
    writeText(path(QStringLiteral("data/applications/%1.desktop").arg(id)),
              QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=%2 %3\nMimeType=%4;\n")
                  .arg(id, program, execField, mimeTypes.join(u';')));
    // Adds lines such as "text/plain=fake-editor.desktop" to those of earlier applications; the
    // list is then written again in full.
    for (const QString& mimeType : mimeTypes)
        m_defaults.append(QStringLiteral("%1=%2.desktop").arg(mimeType, id));
    writeMimeApps();
}

void FakeDesktop::addProgram(const QString& name)
{
    writeRecorder(name);
}

void FakeDesktop::writeMimeApps()
{
    writeText(path(QStringLiteral("config/mimeapps.list")),
              QStringLiteral("[Default Applications]\n") + m_defaults.join(u'\n') + u'\n');
}

std::optional<QByteArrayList> FakeDesktop::takeArguments(const QString& name)
{
    const QString record = path(QStringLiteral("records/") + name);
    // Waits up to ten seconds, since the launched program may still be running when the probe has
    // ended.
    if (!QTest::qWaitFor([&] { return QFileInfo::exists(record); }, 10000))
        return std::nullopt;
    QFile file(record);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray contents = file.readAll();
    file.close();
    // Removed so that the next call waits for a new run instead of reading this one again.
    file.remove();
    // Only the first newline ends the count; later ones belong to arguments. For "a b" and "c" the
    // record is "2", a newline, then "a b" and "c", each followed by NUL, and the split leaves one
    // empty item at the end.
    const qsizetype newline = contents.indexOf('\n');
    const int count = contents.left(newline).toInt();
    QByteArrayList arguments = contents.mid(newline + 1).split('\0');
    arguments.removeLast(); // after the last NUL
    if (count == 0)
        arguments.clear(); // printf wrote one empty item for no arguments
    return arguments;
}

// Leaves the record in place. A false answer takes the full half second, and a program that starts
// later than that goes unnoticed.
bool FakeDesktop::ran(const QString& name)
{
    const QString record = path(QStringLiteral("records/") + name);
    return QTest::qWaitFor([&] { return QFileInfo::exists(record); }, 500);
}

int FakeDesktop::takeRunCount(const QString& name)
{
    const QString runs = path(QStringLiteral("records/") + name + QStringLiteral(".runs"));
    // A fixed wait, not one that ends at the first line, so that an unwanted second run has time
    // to add its own.
    QTest::qWait(500);
    QFile file(runs);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const int count = static_cast<int>(file.readAll().count('\n'));
    file.close();
    file.remove();
    return count;
}

// Opens the root so that another user can pass through it, then gives that user the data folder
// itself, but not what lies in it. Changing the owner to another user normally needs root.
bool FakeDesktop::handOver(uid_t uid, gid_t gid) const
{
    return ::chmod(m_root.path().constData(), 0755) == 0 &&
           ::chown(QFile::encodeName(dataHome()).constData(), uid, gid) == 0;
}

QProcessEnvironment FakeDesktop::environment() const
{
    // Starts empty, so nothing of the tester's session leaks in apart from the sanitizer options
    // copied below.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("HOME"), home());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome());
    environment.insert(QStringLiteral("XDG_DATA_DIRS"), path(QStringLiteral("system-data")));
    environment.insert(QStringLiteral("XDG_CONFIG_DIRS"), path(QStringLiteral("system-config")));
    environment.insert(QStringLiteral("PATH"), path(QStringLiteral("bin")));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    // Under the sanitizer build the probe reports as the tests do, with the same suppressions.
    const QProcessEnvironment own = QProcessEnvironment::systemEnvironment();
    for (const QString& name :
         {QStringLiteral("ASAN_OPTIONS"), QStringLiteral("UBSAN_OPTIONS"), QStringLiteral("LSAN_OPTIONS")}) {
        if (own.contains(name))
            environment.insert(name, own.value(name));
    }
    return environment;
}

QString FakeDesktop::workFolder() const
{
    return path(QStringLiteral("work"));
}

// Joins bytes, not text, so a name that is not valid UTF-8 stays as it is.
QByteArray FakeDesktop::workPath(const QByteArray& name) const
{
    return QFile::encodeName(workFolder()) + '/' + name;
}

QString FakeDesktop::dataHome() const
{
    return path(QStringLiteral("data"));
}

QString FakeDesktop::configHome() const
{
    return path(QStringLiteral("config"));
}

QString FakeDesktop::home() const
{
    return path(QStringLiteral("home"));
}
