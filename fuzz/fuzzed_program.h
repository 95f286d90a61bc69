// A program as its fuzz target runs it: its name, the banner it writes
// first, its main routine and its unlimited entry, all from its own code.
#ifndef FUZZ_FUZZED_PROGRAM_H
#define FUZZ_FUZZED_PROGRAM_H

#include "streams.h"

struct fuzzed_program {
    const char* name;
    const char* banner;  // before its LF goes out as CR LF
    main_routine main;
    main_routine unlimited;  // its rules with no input limit: the unlimited path
};

#endif
