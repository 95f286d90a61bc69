// The standard handles through POSIX system calls. The only file of the
// programs that calls the operating system.
#include <errno.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "system.h"

system_result system_read(int handle, uint8_t* buffer, int32_t size) {
    for (;;) {
        ssize_t got = read(handle, buffer, static_cast<size_t>(size));
        if (got >= 0) return {static_cast<int32_t>(got), 0};
        if (errno != EINTR) return {0, errno};
    }
}

system_result system_write(int handle, const uint8_t* bytes, int32_t size) {
    for (;;) {
        ssize_t put = write(handle, bytes, static_cast<size_t>(size));
        if (put > 0) return {static_cast<int32_t>(put), 0};
        // write() takes no byte without an error only where it never will.
        if (put == 0) return {0, EIO};
        if (errno != EINTR) return {0, errno};
    }
}

bool system_is_character_device(int handle) {
    struct stat status;
    return fstat(handle, &status) == 0 && S_ISCHR(status.st_mode);
}

bool system_is_regular_file(int handle) {
    struct stat status;
    return fstat(handle, &status) == 0 && S_ISREG(status.st_mode);
}

bool system_input_is_output() {
    struct stat input, output;
    if (fstat(STANDARD_INPUT, &input) != 0 || fstat(STANDARD_OUTPUT, &output) != 0) return false;
    if (!S_ISREG(input.st_mode) || input.st_dev != output.st_dev || input.st_ino != output.st_ino) {
        return false;
    }
    off_t position = lseek(STANDARD_INPUT, 0, SEEK_CUR);
    return position >= 0 && position < input.st_size;
}

const char* system_error_text(int32_t error) { return strerror(error); }

void system_exit(int status) { _exit(status); }
