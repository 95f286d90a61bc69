// The operating system as the filter core sees it: three standard handles,
// one request at a time. Exactly one file implementing this header is linked
// into a program: core/system_posix.cc, core/system_windows.cc in the Windows
// programs, or fuzz/memory_system.cc, which answers from memory in the fuzz
// targets.
#ifndef CORE_SYSTEM_H
#define CORE_SYSTEM_H

#include <stdint.h>

constexpr int STANDARD_INPUT = 0;
constexpr int STANDARD_OUTPUT = 1;
constexpr int ERROR_STREAM = 2;

// What one request gave: a number of bytes, or a failure with the system's
// own error code (never 0). A read of 0 bytes is the end of the input.
struct system_result {
    int32_t count;
    int32_t error;
};

// Reads up to `size` bytes. An interrupted request is repeated.
system_result system_read(int handle, uint8_t* buffer, int32_t size);

// Writes up to `size` bytes and tells how many the system took, which may be
// fewer. An interrupted request is repeated; taking none is a failure.
system_result system_write(int handle, const uint8_t* bytes, int32_t size);

// True for the console, the null device and other character devices;
// false for files and pipes, and for a handle that is not open.
bool system_is_character_device(int handle);

// True for a file on a disk; false for pipes, devices, folders and a handle
// that is not open.
bool system_is_regular_file(int handle);

// True when standard input and standard output are the same regular file
// and standard input has not reached its end: writing it while reading it
// would feed the output back into the input.
bool system_input_is_output();

// Whether the platform's text lines end in CR LF rather than in LF alone.
#ifdef _WIN32
constexpr bool SYSTEM_LINES_END_IN_CR_LF = true;
#else
constexpr bool SYSTEM_LINES_END_IN_CR_LF = false;
#endif

// The system's text for an error code, as the user's tools would print it.
const char* system_error_text(int32_t error);

[[noreturn]] void system_exit(int status);

#endif
