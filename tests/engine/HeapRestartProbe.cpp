// Restarts itself as the programs do, then prints what it was given and what programs it starts
// would see: its arguments, one per line, then the C library settings of its environment, then
// the name the system shows for it.
#include "engine/HeapPages.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    restartWithHugePageHeap(argv);
    for (int i = 1; i < argc; ++i)
        std::printf("arg:%s\n", argv[i]);
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    std::printf("tunables:%s\n", tunables ? tunables : "(unset)");
    std::printf("marker:%s\n", std::getenv("MINGJING_HEAP_RESTARTED") ? "set" : "(unset)");
    char name[64] = "";
    if (std::FILE* comm = std::fopen("/proc/self/comm", "r")) {
        if (!std::fgets(name, sizeof name, comm))
            name[0] = '\0';
        std::fclose(comm);
    }
    std::printf("name:%s", name); // comm ends in a newline
    return 0;
}
