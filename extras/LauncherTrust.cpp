/*
 * Writes the marks by which desktops trust a launcher, through a replaceable writer whose default
 * goes to GIO.
 */
#include "LauncherTrust.h"

#include <QCryptographicHash>
#include <QFile>

#include <gio/gio.h>

bool setFileMetadata(const QString& file, const QString& attribute, const QString& value)
{
    GFile* target = g_file_new_for_path(QFile::encodeName(file).constData());
    const bool set =
        g_file_set_attribute_string(target, attribute.toUtf8().constData(), value.toUtf8().constData(),
                                    G_FILE_QUERY_INFO_NONE, nullptr, nullptr);
    // The file object was created here, so its reference is given back here, whether or not the
    // attribute was set.
    g_object_unref(target);
    return set;
}

bool markLauncherTrusted(const QString& file, const QByteArray& contents, const MetadataWriter& write)
{
    const QString checksum =
        QString::fromLatin1(QCryptographicHash::hash(contents, QCryptographicHash::Sha256).toHex());
    // Both are tried: each desktop reads only its own.
    const bool trusted = write(file, QStringLiteral("metadata::trusted"), QStringLiteral("true"));
    // Called on its own line, since && between the two calls would skip this one after a failure
    // of the first.
    const bool checksummed = write(file, QStringLiteral("metadata::xfce-exe-checksum"), checksum);
    return trusted && checksummed;
}
