// Standard input, standard output and the error stream as text streams:
// a CR read is dropped, a 0x1A read ends the input, and every LF written
// goes out as CR LF. Output to a character device is unbuffered; any other
// stream is handed to the system STREAM_BUFFER_SIZE bytes at a time.
#ifndef CORE_STREAMS_H
#define CORE_STREAMS_H

#include <stdint.h>

constexpr int16_t END_OF_INPUT = -1;
constexpr int32_t STREAM_BUFFER_SIZE = 1024;

// Exit statuses of the programs.
constexpr int16_t STATUS_WHOLE_INPUT = 0;  // the whole input was processed
constexpr int16_t STATUS_USAGE = 1;         // arguments were given; nothing was read
constexpr int16_t STATUS_STREAM_ERROR = 2;  // a read or write failed
constexpr int16_t STATUS_INPUT_LIMIT = 3;   // the input limit cut the input

// A program's main routine: takes the argument count (the program itself
// included) and gives the exit status.
typedef int16_t (*main_routine)(int16_t argument_count);

// Sets up the three streams, runs `main` once and ends the process with what
// it gives. `program_name` starts every error message.
[[noreturn]] void start_process(const char* program_name, int argument_count, main_routine main);

// The next input byte, 0 to 255, or END_OF_INPUT from then on.
int16_t read_byte();

void write_byte(uint8_t byte);

// Writes a zero-terminated text to the error stream.
void write_error_text(const char* text);

// Writes out what standard output and then the error stream hold, reports a
// read or write failure of the run, and ends the process. A failure turns
// the status into STATUS_STREAM_ERROR.
[[noreturn]] void end_process(int16_t status);

#endif
