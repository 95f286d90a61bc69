/* The system-call floor: the calls that the programs make on the bench
 * inputs, and no conversion. It tests standard output and the error stream
 * for a character device, reads standard input 1024 bytes at a time until a
 * read gives nothing, copies the bytes to standard output 1024 at a time (a
 * full buffer goes out when the next byte comes, the rest at the end; on a
 * character device, each byte by itself), and writes a banner to the error
 * stream. On a pipe, with an input of 2049 to 3071 bytes, that is 14 calls
 * with execve and exit_group, as for the programs.
 *
 * Built with -DREQUEST_SIZE=N -DBUFFERED_DEVICES=1 it is the companion's
 * floor: requests of N bytes, and a character device buffered as any other
 * output. */
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef REQUEST_SIZE
#define REQUEST_SIZE 1024
#endif
#ifndef BUFFERED_DEVICES
#define BUFFERED_DEVICES 0
#endif

enum { BUFFER_SIZE = REQUEST_SIZE };

static char input[BUFFER_SIZE];
static char output[BUFFER_SIZE];
/* As long as the programs' banners. */
static const char BANNER[] = "FLOOR    Sample  max 3 kilo byte \r\n";

static int is_character_device(int handle) {
    struct stat status;
    return fstat(handle, &status) == 0 && S_ISCHR(status.st_mode);
}

int main(void) {
    int unbuffered = is_character_device(1) && !BUFFERED_DEVICES;
    is_character_device(2);
    size_t held = 0;
    ssize_t got;
    while ((got = read(0, input, BUFFER_SIZE)) > 0) {
        size_t at = 0;
        while (at < (size_t)got) {
            if (unbuffered) {
                if (write(1, input + at, 1) < 0) return 2;
                at += 1;
                continue;
            }
            if (held == BUFFER_SIZE) {
                if (write(1, output, held) < 0) return 2;
                held = 0;
            }
            size_t take = (size_t)got - at;
            if (take > BUFFER_SIZE - held) take = BUFFER_SIZE - held;
            memcpy(output + held, input + at, take);
            held += take;
            at += take;
        }
    }
    if (held > 0 && write(1, output, held) < 0) return 2;
    if (write(2, BANNER, sizeof BANNER - 1) < 0) return 2;
    return 0;
}
