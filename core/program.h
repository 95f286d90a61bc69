// A program of the set as its folder gives it: its name, its banner and its
// two entries. WORD.h gives WORD_program; main.cc, the fuzz target and
// zentai's table of programs all take the program from there. What the
// programs share, their request size and the behaviour of their streams,
// stands here and in streams.h, once.
#ifndef CORE_PROGRAM_H
#define CORE_PROGRAM_H

#include "streams.h"

struct filter_program {
    // The executable's name, which starts its messages.
    const char* name;
    // Written to the error stream before anything is read.
    const char* banner;
    // The program: banner, rules and the input limit.
    main_routine main;
    // The same rules over the whole input, with no banner and no limit: the
    // unlimited path, which zentai runs. It takes no notice of its argument
    // count.
    main_routine unlimited;
};

// True when two zero-terminated texts are the same. WORD.cc holds its
// descriptor's name to the one the build gives the executable
// (FILTER_PROGRAM_NAME) with it, in a static_assert.
constexpr bool same_text(const char* a, const char* b) {
    for (; *a != '\0' && *a == *b; ++a, ++b) {
    }
    return *a == *b;
}

// Runs `program`'s main routine as the process, with the programs' request
// size and stream behaviour, and ends the process with what it gives. The
// program is a constant, so that an executable links only the entry it runs.
template <const filter_program& program>
[[noreturn]] void start_program(int argument_count) {
    static stream_storage<STREAM_BUFFER_SIZE> streams;
    start_process(program.name, argument_count, program.main, streams.buffers(), STREAM_BEHAVIOUR);
}

#endif
