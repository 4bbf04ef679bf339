/*
 * Turns a Windows version record into one line of text, working from the record's fields alone.
 * The platform and major version choose a naming function, which settles the name by minor version
 * and by suite mask, product type, edition or service-pack letter. The service pack and the
 * version number are then added behind the name. Most unknown combinations give an empty name, so
 * the number still tells which system it was.
 */
#include "WindowsVersionName.h"

#include "base/TextUtil.h"

namespace {

// Far above the last index of the edition table, so it is tested by itself before the lookup.
constexpr std::uint32_t NotActivatedEdition = 0xABCDABCD;

constexpr std::uint8_t DomainControllerProduct = 2;
constexpr std::uint8_t ServerProduct = 3;

// The service-pack text ends at its first NUL; what stands before it, without blanks around it.
QString servicePackLetter(const QString& servicePackText)
{
    // indexOf() gives -1 when there is no NUL, and the whole text is used. The text "B", a NUL and
    // leftover characters give "B".
    const qsizetype end = servicePackText.indexOf(QChar(u'\0'));
    return text::trimBlanks(end < 0 ? servicePackText : servicePackText.left(end));
}

// On these systems the service-pack text holds a letter that tells the releases apart: minor
// version 10 with "A" is Windows 98 SE, with anything else Windows 98. The comparison minds case,
// so "a" does not count.
QString windows9xName(const WindowsVersionRecord& record)
{
    const QString letter = servicePackLetter(record.servicePackText);
    switch (record.minorVersion) {
    case 0:
        return letter == u"C" || letter == u"B" ? QStringLiteral("Windows 95 OSR2")
                                                : QStringLiteral("Windows 95");
    case 10:
        return letter == u"A" ? QStringLiteral("Windows 98 SE") : QStringLiteral("Windows 98");
    case 90:
        return QStringLiteral("Windows Millennium Edition");
    default:
        return {};
    }
}

// Suite masks are compared whole: a mask with any further bit set names no special edition.
QString windows5Name(const WindowsVersionRecord& record)
{
    const std::uint16_t suite = record.suiteMask;
    switch (record.minorVersion) {
    case 0:
        // A mask of 130, which is 128 + 2, equals neither value and gives plain Windows 2000.
        if (suite == 2)
            return QStringLiteral("Windows 2000 Advanced");
        if (suite == 128)
            return QStringLiteral("Windows 2000 Data center");
        return QStringLiteral("Windows 2000");
    case 1:
        // Zero names an edition here and under minor version 2, while under Windows 2000 it falls
        // through to the plain name.
        if (suite == 0)
            return QStringLiteral("Windows XP Professional");
        if (suite == 512)
            return QStringLiteral("Windows XP Home");
        return QStringLiteral("Windows XP");
    case 2:
        if (suite == 0)
            return QStringLiteral("Windows Server 2003 Standard");
        if (suite == 2)
            return QStringLiteral("Windows Server 2003 Enterprise");
        if (suite == 128)
            return QStringLiteral("Windows Server 2003 Data center");
        if (suite == 1024)
            return QStringLiteral("Windows Server 2003 Web Edition");
        return QStringLiteral("Windows Server 2003");
    default:
        return {};
    }
}

// A domain controller runs a server edition just as a server does.
QString windows6Name(const WindowsVersionRecord& record)
{
    const bool server = record.productType == ServerProduct || record.productType == DomainControllerProduct;
    QString family;
    if (record.minorVersion == 0)
        family = server ? QStringLiteral("Windows Server 2008") : QStringLiteral("Windows Vista");
    else if (record.minorVersion == 1)
        family = server ? QStringLiteral("Windows Server 2008 R2") : QStringLiteral("Windows 7");
    // Minor version 1 with edition 1 gives "Windows 7 Ultimate Edition", or "Windows Server 2008
    // R2 Ultimate Edition" for a server product type. A minor version above 1 leaves the family
    // empty and the edition stands alone.
    const QString edition = windowsEditionText(record.editionNumber);
    return family.isEmpty() ? edition : family + u' ' + edition;
}

QString baseName(const WindowsVersionRecord& record)
{
    switch (record.platformId) {
    case 0:
        return QStringLiteral("DOS");
    case 1:
        return windows9xName(record);
    case 2:
        switch (record.majorVersion) {
        case 3:
            return QStringLiteral("Windows NT 3.51");
        case 4:
            return QStringLiteral("Windows NT 4.0");
        case 5:
            return windows5Name(record);
        case 6:
            return windows6Name(record);
        default:
            // A known platform with another major version, 10 for example, stays without a name;
            // the unknown-system text is kept for an unknown platform.
            return {};
        }
    default:
        return QStringLiteral("Unknown System Version!");
    }
}

} // namespace

QString windowsEditionText(std::uint32_t editionNumber)
{
    // The position in the table is the edition number, from 0 to 28, so an entry must not be moved
    // or left out, and a new one belongs at the end.
    static const char* const editions[] = {
        "An unknown product",
        "Ultimate Edition",
        "Home Basic Edition",
        "Home Premium Edition",
        "Enterprise Edition",
        "Home Basic Edition (N)",
        "Business Edition",
        "Server Standard Edition (full installation)",
        "Server Datacenter Edition (full installation)",
        "Small Business Server",
        "Server Enterprise Edition (full installation)",
        "Starter Edition",
        "Server Datacenter Edition (core installation)",
        "Server Standard Edition (core installation)",
        "Server Enterprise Edition (core installation)",
        "Server Enterprise Edition for Itanium-based Systems",
        "Business Edition (N)",
        "Web Server Edition",
        "Cluster Server Edition",
        "Home Server Edition",
        "Storage Server Express Edition",
        "Storage Server Standard Edition",
        "Storage Server Workgroup Edition",
        "Storage Server Enterprise Edition",
        "Server for Small Business Edition",
        "Small Business Server Premium Edition",
        "Home Premium Edition (N)",
        "Enterprise Edition (N)",
        "Ultimate Edition (N)",
    };
    if (editionNumber == NotActivatedEdition)
        return QStringLiteral("Not activated product");
    // The number is unsigned, so this one bound is enough; 29 and above, apart from the value
    // tested before, give an empty text.
    if (editionNumber < std::size(editions))
        return QString::fromUtf8(editions[editionNumber]);
    return {};
}

// Platform 2, version 5.1, suite 0, service pack 3 and build 2600 give "Windows XP Professional
// Service Pack 3 [Version: 5.1.2600]".
QString windowsVersionName(const WindowsVersionRecord& record)
{
    QString name = baseName(record);
    // The other names, Windows NT 4.0 among them, get no service pack even when the record holds
    // one.
    const bool servicePacked =
        record.platformId == 2 && (record.majorVersion == 5 || record.majorVersion == 6);
    if (servicePacked && record.servicePackMajor > 0) {
        name += QStringLiteral(" Service Pack ") + QString::number(record.servicePackMajor);
        // Service pack 2 with minor 1 reads "Service Pack 2.1", with minor 0 "Service Pack 2". A
        // minor number without a major one is not shown.
        if (record.servicePackMinor > 0)
            name += u'.' + QString::number(record.servicePackMinor);
    }
    name += QStringLiteral(" [Version: ") + QString::number(record.majorVersion) + u'.' +
            QString::number(record.minorVersion) + u'.' + QString::number(record.buildNumber) + u']';
    return name;
}
