// The standard handles as memory buffers, standing in for the system calls so
// that the programs' own code can run many times in one process. A run is
// described by a memory_run; the harness starts the program on it and comes
// back when the program ends the process.
#ifndef FUZZ_MEMORY_SYSTEM_H
#define FUZZ_MEMORY_SYSTEM_H

#include <errno.h>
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
    // Whether standard input is a regular file, and whether it is also
    // standard output, with input left to read.
    bool input_is_file = false;
    bool input_is_output = false;
    // The executable's request size and stream behaviour: the programs' own,
    // or the unlimited path's.
    int32_t request_size = STREAM_BUFFER_SIZE;
    stream_behaviour behaviour = STREAM_BEHAVIOUR;

    // What the run left.
    std::string out;
    std::string err;
    int status = -1;
    // How many input bytes had been handed out when each read was asked for.
    std::vector<size_t> read_positions;
    // The write request on standard output that fails (counted from 1; 0:
    // none), with `write_error`.
    size_t failing_write = 0;
    int32_t write_error = ENOSPC;
    size_t reads_before_failure = 0;  // the reads asked for before the failing write
    // The sizes of the write requests on standard output, one a request, and
    // whether some output was held back over a read request.
    std::vector<int32_t> write_request_sizes;
    bool held_over_a_read = false;
};

// Runs `main` as the program `name` with `argument_count` on `run`, and fills
// in the results.
void run_in_memory(memory_run& run, const char* name, int argument_count, main_routine main);

#endif
