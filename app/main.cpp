/*
 * Makes one memory setting, then runs the window program and returns its exit code.
 */
#include "WindowProgram.h"
#include "engine/LargeBlocks.h"

int main(int argc, char** argv)
{
    keepLargeBlocksOutOfTheHeap();
    return runWindowProgram(argc, argv);
}
