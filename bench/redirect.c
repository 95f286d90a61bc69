/* redirect INPUT ERRORS PROGRAM [ARGUMENT...]: runs PROGRAM in this process
 * with INPUT as its standard input and the file ERRORS as its error stream.
 * hyperfine starts commands without a shell, with /dev/null as their input:
 * this puts the input in place at the cost of one small static exec, the
 * same for every command measured. PROGRAM is a path: no search.  */
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

int main(int argc, char **argv) {
    if (argc < 4) {
        fputs("usage: redirect INPUT ERRORS PROGRAM [ARGUMENT...]\n", stderr);
        return 127;
    }
    int in = open(argv[1], O_RDONLY);
    int err = open(argv[2], O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (in < 0 || err < 0 || dup2(in, 0) < 0 || dup2(err, 2) < 0) {
        perror("redirect");
        return 127;
    }
    close(in);
    close(err);
    execv(argv[3], argv + 3);
    perror(argv[3]);
    return 127;
}
