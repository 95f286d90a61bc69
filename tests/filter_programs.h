// The programs as the tests and the fuzz targets know them: each by its
// name, with the banner it writes first, its main routine and its
// whole-input entry. A program's own
// test file and fuzz target name it so; the list of the programs comes from
// the build.
#ifndef TESTS_FILTER_PROGRAMS_H
#define TESTS_FILTER_PROGRAMS_H

#include <string>

#include "streams.h"

struct filter_program {
    const char* name;
    const char* banner;  // as the program holds it, before its LF becomes CR LF
    main_routine main;
    main_routine whole;  // its rules over the whole input, for the long-text companion
};

// A text of the programs as it reaches a stream: every LF as CR LF.
inline std::string as_written(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

#endif
