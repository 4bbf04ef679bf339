#pragma once

// Serves every block of a mebibyte or more from a mapping of its own, given back to the system
// when it is freed. The C library otherwise raises that limit to the largest block freed so far,
// so that the tables of one analysis pass, once freed, stay in the heap for the rest of the run:
// tens of megabytes at a million files. A setting of the whole process: call once, first thing in
// main.
void keepLargeBlocksOutOfTheHeap();
