/*
 * Checks how a record of Windows version numbers is turned into a readable name, without needing
 * Windows. Small builders make a typical record for each family of systems, and a helper changes
 * single fields of it. The table pairs such records with the exact text expected, blanks included,
 * and one test walks through it. A second test asks for the edition texts directly, at both ends
 * of their table and beyond.
 */
#include "extras/WindowsVersionName.h"

#include <gtest/gtest.h>

namespace {

// The field what only labels a failure; name is the full expected text, read as UTF-8.
struct VersionCase
{
    const char* what;
    WindowsVersionRecord record;
    const char* name;
};

// Sets the platform and the three numbers of the version text; service pack, suite mask, product
// type and edition keep the record's own defaults unless a case changes them.
WindowsVersionRecord nt(std::uint32_t major, std::uint32_t minor, std::uint32_t build)
{
    WindowsVersionRecord record;
    record.platformId = 2;
    record.majorVersion = major;
    record.minorVersion = minor;
    record.buildNumber = build;
    return record;
}

// Works on its own copy and returns it, so a row of the table can adjust a record within its
// initializer. The auto parameter accepts any callable, as each lambda has a type of its own.
WindowsVersionRecord with(WindowsVersionRecord record, auto change)
{
    change(record);
    return record;
}

// Major version and build are fixed, so minor 10 gives "4.10.950". The text must not be longer
// than 128 characters, as the rest is filled up: " C " is followed by 125 NULs, which the name
// must not be misled by.
WindowsVersionRecord win9x(std::uint32_t minor, const QString& servicePack)
{
    WindowsVersionRecord record;
    record.platformId = 1;
    record.majorVersion = 4;
    record.minorVersion = minor;
    record.buildNumber = 950;
    // As the system reports it: a fixed-size field filled up with NULs.
    record.servicePackText = servicePack + QString(128 - servicePack.size(), QChar(u'\0'));
    return record;
}

// The build is 7601 for any minor version, so the rows for 6.0 and 6.2 replace it through with().
WindowsVersionRecord windows6(std::uint32_t minor, std::uint8_t productType, std::uint32_t edition,
                              std::uint16_t spMajor = 0, std::uint16_t spMinor = 0)
{
    WindowsVersionRecord record = nt(6, minor, 7601);
    record.productType = productType;
    record.editionNumber = edition;
    record.servicePackMajor = spMajor;
    record.servicePackMinor = spMinor;
    return record;
}

// A name is put together from system, edition or suite, service pack and version, and an empty
// part can leave its blank behind: edition 48 gives "Windows 7", two blanks, then "Service Pack
// 1". The suite mask is compared as a whole, not bit by bit: 512 is XP Home, but 512 | 256 = 768
// is plain XP. For 6.x, product type 1 gives the desktop name, 2 and 3 the server name. Platform 2
// with an unlisted version, such as 5.3, keeps only the version part.
const VersionCase versionCases[] = {
    {"XP Professional SP3", with(nt(5, 1, 2600), [](auto& r) { r.servicePackMajor = 3; }),
     "Windows XP Professional Service Pack 3 [Version: 5.1.2600]"},
    {"suite mask with another bit is plain XP", with(nt(5, 1, 2600), [](auto& r) { r.suiteMask = 256; }),
     "Windows XP [Version: 5.1.2600]"},
    {"XP Home", with(nt(5, 1, 2600), [](auto& r) { r.suiteMask = 512; }),
     "Windows XP Home [Version: 5.1.2600]"},
    {"XP Home with another bit", with(nt(5, 1, 2600), [](auto& r) { r.suiteMask = 512 | 256; }),
     "Windows XP [Version: 5.1.2600]"},
    {"Windows 7 Home Premium SP1", windows6(1, 1, 3, 1, 0),
     "Windows 7 Home Premium Edition Service Pack 1 [Version: 6.1.7601]"},
    {"Server 2008 R2", windows6(1, 3, 7),
     "Windows Server 2008 R2 Server Standard Edition (full installation) [Version: 6.1.7601]"},
    {"domain controller runs a server edition", windows6(1, 2, 8),
     "Windows Server 2008 R2 Server Datacenter Edition (full installation) [Version: 6.1.7601]"},
    {"Vista", with(windows6(0, 1, 1), [](auto& r) { r.buildNumber = 6002; }),
     "Windows Vista Ultimate Edition [Version: 6.0.6002]"},
    {"Server 2008", with(windows6(0, 3, 10, 2), [](auto& r) { r.buildNumber = 6002; }),
     "Windows Server 2008 Server Enterprise Edition (full installation) Service Pack 2 [Version: 6.0.6002]"},
    {"6.2 has no family", with(windows6(2, 1, 4, 1), [](auto& r) { r.buildNumber = 9200; }),
     "Enterprise Edition Service Pack 1 [Version: 6.2.9200]"},
    {"6.2 with an unknown edition has no base name",
     with(windows6(2, 1, 48), [](auto& r) { r.buildNumber = 9200; }), " [Version: 6.2.9200]"},
    {"unknown edition leaves two blanks", windows6(1, 1, 48, 1),
     "Windows 7  Service Pack 1 [Version: 6.1.7601]"},
    {"not activated", windows6(1, 1, 0xABCDABCD), "Windows 7 Not activated product [Version: 6.1.7601]"},
    {"edition 0", windows6(1, 1, 0), "Windows 7 An unknown product [Version: 6.1.7601]"},
    {"last edition of the table", windows6(1, 1, 28), "Windows 7 Ultimate Edition (N) [Version: 6.1.7601]"},
    {"first number past the table", windows6(1, 1, 29), "Windows 7  [Version: 6.1.7601]"},
    {"platform 3", with(nt(10, 0, 19045), [](auto& r) { r.platformId = 3; }),
     "Unknown System Version! [Version: 10.0.19045]"},
    {"service pack 2.1",
     with(nt(5, 2, 3790),
          [](auto& r) {
              // Major and minor are joined by a point only when the minor is not 0: 2 and 1 give
              // "2.1", while 2 and 0 in the next row give "2". A minor without a major adds
              // nothing.
              r.servicePackMajor = 2;
              r.servicePackMinor = 1;
          }),
     "Windows Server 2003 Standard Service Pack 2.1 [Version: 5.2.3790]"},
    {"service pack 2.0", with(nt(5, 2, 3790), [](auto& r) { r.servicePackMajor = 2; }),
     "Windows Server 2003 Standard Service Pack 2 [Version: 5.2.3790]"},
    {"service-pack minor alone adds nothing", with(nt(5, 1, 2600), [](auto& r) { r.servicePackMinor = 1; }),
     "Windows XP Professional [Version: 5.1.2600]"},
    {"Server 2003 Enterprise", with(nt(5, 2, 3790), [](auto& r) { r.suiteMask = 2; }),
     "Windows Server 2003 Enterprise [Version: 5.2.3790]"},
    {"Server 2003 Data center", with(nt(5, 2, 3790), [](auto& r) { r.suiteMask = 128; }),
     "Windows Server 2003 Data center [Version: 5.2.3790]"},
    {"Server 2003 Web Edition", with(nt(5, 2, 3790), [](auto& r) { r.suiteMask = 1024; }),
     "Windows Server 2003 Web Edition [Version: 5.2.3790]"},
    {"Server 2003 other suite", with(nt(5, 2, 3790), [](auto& r) { r.suiteMask = 1024 | 16; }),
     "Windows Server 2003 [Version: 5.2.3790]"},
    {"2000 Advanced", with(nt(5, 0, 2195), [](auto& r) { r.suiteMask = 2; }),
     "Windows 2000 Advanced [Version: 5.0.2195]"},
    {"2000 Data center", with(nt(5, 0, 2195), [](auto& r) { r.suiteMask = 128; }),
     "Windows 2000 Data center [Version: 5.0.2195]"},
    {"2000 with SP4", with(nt(5, 0, 2195), [](auto& r) { r.servicePackMajor = 4; }),
     "Windows 2000 Service Pack 4 [Version: 5.0.2195]"},
    {"5.3 has no name", nt(5, 3, 1), " [Version: 5.3.1]"},
    {"NT 3.51", nt(3, 51, 1057), "Windows NT 3.51 [Version: 3.51.1057]"},
    {"NT 4.0 shows no service pack", with(nt(4, 0, 1381), [](auto& r) { r.servicePackMajor = 6; }),
     "Windows NT 4.0 [Version: 4.0.1381]"},
    {"NT 10 has no name", nt(10, 0, 19045), " [Version: 10.0.19045]"},
    {"DOS", with(nt(0, 0, 0), [](auto& r) { r.platformId = 0; }), "DOS [Version: 0.0.0]"},
    {"95", win9x(0, QString()), "Windows 95 [Version: 4.0.950]"},
    {"95 OSR2 by C", win9x(0, QStringLiteral(" C ")), "Windows 95 OSR2 [Version: 4.0.950]"},
    {"95 OSR2 by B", win9x(0, QStringLiteral("B")), "Windows 95 OSR2 [Version: 4.0.950]"},
    {"95 with a lower-case letter", win9x(0, QStringLiteral("c")), "Windows 95 [Version: 4.0.950]"},
    {"98", win9x(10, QString()), "Windows 98 [Version: 4.10.950]"},
    {"98 SE", win9x(10, QStringLiteral(" A ")), "Windows 98 SE [Version: 4.10.950]"},
    {"98 with a tab is no SE", win9x(10, QStringLiteral("\tA")), "Windows 98 [Version: 4.10.950]"},
    {"Me", win9x(90, QString()), "Windows Millennium Edition [Version: 4.90.950]"},
    {"9x other minor", win9x(20, QString()), " [Version: 4.20.950]"},
    {"9x shows no service pack", with(win9x(10, QString()), [](auto& r) { r.servicePackMajor = 1; }),
     "Windows 98 [Version: 4.10.950]"},
};

TEST(WindowsVersionName, NamesEveryVersionOfTheTable)
{
    // Expectations that do not stop the test let the remaining rows run after a failure, each
    // named by its label.
    for (const VersionCase& c : versionCases)
        EXPECT_EQ(windowsVersionName(c.record), QString::fromUtf8(c.name)) << c.what;
}

// Numbers 0 to 28 form the table; 0xABCDABCD stands apart from it and has a text of its own.
TEST(WindowsVersionName, EditionTableFromStartToEnd)
{
    EXPECT_EQ(windowsEditionText(0), QStringLiteral("An unknown product"));
    EXPECT_EQ(windowsEditionText(15), QStringLiteral("Server Enterprise Edition for Itanium-based Systems"));
    EXPECT_EQ(windowsEditionText(24), QStringLiteral("Server for Small Business Edition"));
    EXPECT_EQ(windowsEditionText(28), QStringLiteral("Ultimate Edition (N)"));
    EXPECT_EQ(windowsEditionText(0xABCDABCD), QStringLiteral("Not activated product"));
    // The bound is inclusive, as 28 is the last entry; a gap left in the table would show up here
    // with its number.
    for (std::uint32_t number = 0; number <= 28; ++number)
        EXPECT_FALSE(windowsEditionText(number).isEmpty()) << number;
    // An unknown number gives an empty text, not an error. 29 is the first past the table,
    // 0xABCDABCC lies one below the special number and so proves an exact match, and 0xFFFFFFFF is
    // the largest possible value. The u suffixes give the list a single element type, which the
    // loop needs to deduce it.
    for (std::uint32_t number : {29u, 48u, 0xABCDABCCu, 0xFFFFFFFFu})
        EXPECT_TRUE(windowsEditionText(number).isEmpty()) << number;
}

} // namespace
