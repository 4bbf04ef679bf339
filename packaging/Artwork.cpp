#include "Artwork.h"

#include <QDir>

// A resource compiled into a static library is only registered once something from its object file
// is linked in; every accessor below registers it first.
static void registerArtworkResource()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(mingjing_artwork);
        return true;
    }();
    (void)registered;
}

namespace artwork {

QString applicationId()
{
    return QStringLiteral(MINGJING_APP_ID);
}

QIcon applicationIcon()
{
    registerArtworkResource();
    QIcon icon;
    const QDir folder(QStringLiteral(":/icons"));
    for (const QString& name : folder.entryList({QStringLiteral("mingjing-*.png")}, QDir::Files))
        icon.addFile(folder.filePath(name));
    return icon;
}

QPixmap rowPicture()
{
    registerArtworkResource();
    return QPixmap(QStringLiteral(":/icons/mingjing-16.png"));
}

} // namespace artwork
