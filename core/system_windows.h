// What core/system_windows.cc works out without asking Windows: the error
// code a failed call reports and the line that names it. Declared here for
// the file's own test (tests/windows/system_windows_test.cc).
#ifndef CORE_SYSTEM_WINDOWS_H
#define CORE_SYSTEM_WINDOWS_H

#include <stdint.h>

// The error of a call that failed with `error`, the system's last error:
// that error, or `fallback` where the system set none, since a result's error
// is never 0.
int32_t failure_code(uint32_t error, uint32_t fallback);

// The line that system_error_text gives for `code`: `message`, the system's
// text for it, as one line (line breaks within it become blanks; the trailing
// blanks, line end and full stop go), so that it reads as the rest of the
// line it ends; or "Windows error N" where the system has no text (nullptr)
// or nothing is left of it. The line stays until the next call.
const char* error_line(uint32_t code, const char* message);

#endif
