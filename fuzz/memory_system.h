// The standard handles as memory buffers, standing in for the system calls so
// that the programs' own code can run many times in one process. A run is
// described by a memory_run; the harness starts the program on it and comes
// back when the program ends the process.
#ifndef FUZZ_MEMORY_SYSTEM_H
#define FUZZ_MEMORY_SYSTEM_H

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "streams.h"

struct memory_run {
    // What standard input holds.
    const uint8_t* input = nullptr;
    size_t input_size = 0;
    // How many bytes each request may take at most, used in turn; empty:
    // as many as asked. The same for reads and for writes to standard output.
    std::vector<int32_t> read_sizes;
    std::vector<int32_t> write_sizes;
    // The error that the read after the last byte gives (0: the end of input).
    int32_t input_error = 0;
    // Whether standard output and the error stream are character devices.
    bool output_is_device = false;

    // What the run left.
    std::string out;
    std::string err;
    int status = -1;
    // How many input bytes had been handed out when each read was asked for.
    std::vector<size_t> read_positions;
};

// Runs `main` as the program `name` with `argument_count` on `run`, and fills
// in the results.
void run_in_memory(memory_run& run, const char* name, int argument_count, main_routine main);

#endif
