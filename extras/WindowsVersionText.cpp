/*
 * Reads the running system's identity once per call and turns it into a single line of text. On
 * Windows a record is filled from the version query and named by windowsVersionName(); elsewhere
 * QSysInfo supplies both parts.
 */
#include "WindowsVersionText.h"

#include "WindowsVersionName.h"

#include <QSysInfo>

#ifdef Q_OS_WIN
#include <windows.h>

namespace {

WindowsVersionRecord readVersionRecord()
{
    OSVERSIONINFOEXA info{};
    // The size must be set before the call: it tells the system that the longer EX structure is
    // passed. If the query fails, the all-zero record is returned.
    info.dwOSVersionInfoSize = sizeof(info);
    WindowsVersionRecord record;
    if (!GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&info)))
        return record;
    record.majorVersion = info.dwMajorVersion;
    record.minorVersion = info.dwMinorVersion;
    record.buildNumber = info.dwBuildNumber;
    record.platformId = info.dwPlatformId;
    record.servicePackText = QString::fromLocal8Bit(info.szCSDVersion, sizeof(info.szCSDVersion));
    record.servicePackMajor = info.wServicePackMajor;
    record.servicePackMinor = info.wServicePackMinor;
    record.suiteMask = info.wSuiteMask;
    record.productType = info.wProductType;
    // Other major versions, such as 10, keep edition number 0.
    if (record.majorVersion == 6) {
        DWORD edition = 0;
        if (GetProductInfo(info.dwMajorVersion, info.dwMinorVersion, info.wServicePackMajor,
                           info.wServicePackMinor, &edition))
            record.editionNumber = edition;
    }
    return record;
}

} // namespace

QString readWindowsVersionText()
{
    return windowsVersionName(readVersionRecord());
}

#else

QString readWindowsVersionText()
{
    return QSysInfo::prettyProductName() + QStringLiteral(" [Kernel: ") + QSysInfo::kernelVersion() + u']';
}

#endif
