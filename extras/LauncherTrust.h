#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// Desktops that show launchers on the desktop ask before starting one they do not trust, even an
// executable one. GNOME's desktop icons trust a launcher whose "metadata::trusted" is "true"; Xfce
// one whose "metadata::xfce-exe-checksum" is the SHA-256 of its contents, so that a launcher
// changed afterwards is asked about again. Both marks live in GIO's metadata store (the gvfs
// metadata daemon); where there is none, nothing is marked and the desktop asks.

// Sets one metadata attribute of a file through GIO; false when it could not be set.
using MetadataWriter =
    std::function<bool(const QString& file, const QString& attribute, const QString& value)>;
bool setFileMetadata(const QString& file, const QString& attribute, const QString& value);

// Marks the launcher file, which holds contents, trusted; true when every mark was set.
bool markLauncherTrusted(const QString& file, const QByteArray& contents,
                         const MetadataWriter& write = setFileMetadata);
