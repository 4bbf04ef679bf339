#pragma once

#include <QString>

#include <cstdint>

// What the system's version query reports about a Windows system, plus its product edition
// number, which names the edition of the version 6 family.
struct WindowsVersionRecord
{
    std::uint32_t majorVersion = 0;
    std::uint32_t minorVersion = 0;
    std::uint32_t buildNumber = 0;
    std::uint32_t platformId = 0; // 0 DOS-based (Win32s), 1 Windows 9x, 2 Windows NT
    QString servicePackText;      // as reported: may be filled up with NUL characters
    std::uint16_t servicePackMajor = 0;
    std::uint16_t servicePackMinor = 0;
    std::uint16_t suiteMask = 0;
    std::uint8_t productType = 0; // 1 workstation, 2 domain controller, 3 server
    std::uint32_t editionNumber = 0;
};

// The name of a Windows version, e.g. "Windows 7 Home Premium Edition Service Pack 1
// [Version: 6.1.7601]".
QString windowsVersionName(const WindowsVersionRecord& record);

// The text of a product edition number; empty for a number the table does not know.
QString windowsEditionText(std::uint32_t editionNumber);
