#include "HeapPages.h"

#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <string>
#include <unistd.h>

namespace {

constexpr const char* kTunables = "GLIBC_TUNABLES";
constexpr const char* kHugePages = "glibc.malloc.hugetlb=1";
// Set for the restarted program only, so that it does not restart again.
constexpr const char* kRestarted = "MINGJING_HEAP_RESTARTED";

} // namespace

void restartWithHugePageHeap(char** argv)
{
#if defined(__linux__) && defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
    if (const char* restarted = std::getenv(kRestarted)) {
        // Programs started from here later get the caller's settings back.
        const std::string previous = restarted + 1; // after the marker character
        if (restarted[0] == '+')
            setenv(kTunables, previous.c_str(), 1);
        else
            unsetenv(kTunables);
        unsetenv(kRestarted);
        return;
    }
    const char* current = std::getenv(kTunables);
    if (current && std::strstr(current, "glibc.malloc.hugetlb"))
        return; // the caller chose
    const std::string before = current ? std::string("+") + current : std::string("-");
    const std::string tunables = current && *current ? std::string(current) + ":" + kHugePages : kHugePages;
    if (setenv(kRestarted, before.c_str(), 1) != 0 || setenv(kTunables, tunables.c_str(), 1) != 0)
        return;
    // Started under its own file name, not /proc/self/exe: the kernel names the process after the
    // file, and tools such as top and ps show that name.
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length > 0) {
        self[length] = '\0';
        execv(self, argv);
    }
    execv("/proc/self/exe", argv);
    // Still here: the restart failed; go on as we are.
    unsetenv(kRestarted);
    if (current)
        setenv(kTunables, before.c_str() + 1, 1);
    else
        unsetenv(kTunables);
#else
    (void)argv;
#endif
}

void keepLargeBlocksOutOfTheHeap()
{
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}
