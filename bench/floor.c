/* The system-call floor: the calls that the programs make on the bench
 * inputs, and no conversion. It tests standard output and the error stream
 * for a character device, reads standard input REQUEST_SIZE bytes at a time
 * until a read gives nothing, copies the bytes to standard output a full
 * buffer at a time (the rest at the end; on a character device, each byte
 * by itself unless BUFFERED_DEVICES) and writes a banner to the error
 * stream. Built as it is, it makes the programs' calls; with
 * -DREQUEST_SIZE=N -DBUFFERED_DEVICES=1, zentai's. */
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef REQUEST_SIZE
#define REQUEST_SIZE 1024
#endif
#ifndef BUFFERED_DEVICES
#define BUFFERED_DEVICES 0
#endif

static char input[REQUEST_SIZE];
static char output[REQUEST_SIZE];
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
    while ((got = read(0, input, REQUEST_SIZE)) > 0) {
        size_t at = 0;
        while (at < (size_t)got) {
            if (unbuffered) {
                if (write(1, input + at, 1) < 0) return 2;
                at += 1;
                continue;
            }
            if (held == REQUEST_SIZE) {
                if (write(1, output, held) < 0) return 2;
                held = 0;
            }
            size_t take = (size_t)got - at;
            if (take > REQUEST_SIZE - held) take = REQUEST_SIZE - held;
            memcpy(output + held, input + at, take);
            held += take;
            at += take;
        }
    }
    if (held > 0 && write(1, output, held) < 0) return 2;
    if (write(2, BANNER, sizeof BANNER - 1) < 0) return 2;
    return 0;
}
