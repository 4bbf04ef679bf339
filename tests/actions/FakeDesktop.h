#pragma once

#include "ScratchFolder.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <optional>

#include <sys/types.h>

// A desktop session of its own in a temporary folder: XDG data and configuration folders, a PATH
// holding only the programs a test puts there, and a work folder for the files acted on. Its
// programs are shell scripts that record the arguments they receive.
class FakeDesktop
{
public:
    FakeDesktop();

    bool isValid() const { return m_root.isValid(); }

    // A desktop entry "<id>.desktop" whose Exec is a recording program followed by execField
    // ("%f", "%U", ...), registered and made the default for the MIME types.
    void addApplication(const QString& id, const QString& execField, const QStringList& mimeTypes);
    // A recording program of this name on PATH.
    void addProgram(const QString& name);

    // The arguments the program of that name received, once it has run (waits for it); nullopt
    // when it did not run in time. Clears the record for the next launch.
    std::optional<QByteArrayList> takeArguments(const QString& name);
    // Whether the program ran at all, after a short grace time.
    bool ran(const QString& name);
    // How many times the program of that name has run, after a short grace time for a start still
    // under way. Clears the count.
    int takeRunCount(const QString& name);

    // Lets another user act in this desktop: every folder on the way to the work folder can be
    // passed, and the data folder, where the home trash is made, becomes that user's own.
    bool handOver(uid_t uid, gid_t gid) const;

    QProcessEnvironment environment() const;
    QString workFolder() const;
    QByteArray workPath(const QByteArray& name) const;
    QString dataHome() const;
    QString configHome() const;
    QString home() const;

private:
    QString path(const QString& relative) const { return m_root.text(relative); }
    QString writeRecorder(const QString& name);
    void writeMimeApps();

    ScratchFolder m_root;
    QStringList m_defaults; // "mime/type=id.desktop" lines
};
