#pragma once

// Has the C library back the program's heap with huge pages where the kernel allows them. A run
// over a million files builds hundreds of megabytes of small records; with 4 KiB pages the first
// touch of each page is a fault of its own, and on virtual machines those faults cost more than
// building the records. The C library reads that setting only when a program starts, so the
// program starts itself once more with it (the same arguments, no shell), before anything else
// happens. Nothing changes where the restart is not possible. Call first thing in main.
void restartWithHugePageHeap(char** argv);

// Serves every block of a mebibyte or more from a mapping of its own, given back to the system
// when it is freed. The C library otherwise raises that limit to the largest block freed so far,
// so that the tables of one analysis pass, once freed, stay in the heap for the rest of the run:
// tens of megabytes at a million files. Call at the start of main.
void keepLargeBlocksOutOfTheHeap();
