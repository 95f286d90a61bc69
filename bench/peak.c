/* peak FILE COMMAND [ARGUMENT...]: runs COMMAND, looked up on the PATH, with
 * this process's streams, and writes the largest resident set of that
 * program alone, in KiB, to FILE: its VmHWM, read from /proc while it is
 * stopped at its exit. (A spawned child's ru_maxrss, GNU time's %M, also
 * keeps what it shared or copied before its exec: for a small program, the
 * larger part.) Exits with 2 when the program did not exit with 0. */
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

/* The VmHWM line of /proc/PID/status, in KiB, or -1. */
static long peak_of(pid_t pid) {
    char path[64];
    char line[256];
    long kib = -1;
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE *status = fopen(path, "r");
    if (status == NULL) return -1;
    while (fgets(line, sizeof line, status) != NULL) {
        if (strncmp(line, "VmHWM:", 6) == 0) kib = strtol(line + 6, NULL, 10);
    }
    fclose(status);
    return kib;
}

int main(int argc, char **argv) {
    if (argc < 3) {
        fputs("usage: peak FILE COMMAND [ARGUMENT...]\n", stderr);
        return 2;
    }
    const char *figure_file = argv[1];
    char **command = argv + 2;
    pid_t child = fork();
    if (child < 0) {
        perror("fork");
        return 2;
    }
    if (child == 0) {
        ptrace(PTRACE_TRACEME, 0, NULL, NULL);
        execvp(command[0], command);
        perror(command[0]);
        _exit(127);
    }
    /* Stopped right after the exec: from there on, stop it at its exit too. */
    int status;
    waitpid(child, &status, 0);
    if (!WIFSTOPPED(status)) {
        fprintf(stderr, "peak: %s did not start\n", command[0]);
        return 2;
    }
    ptrace(PTRACE_SETOPTIONS, child, NULL, (void *)PTRACE_O_TRACEEXIT);
    ptrace(PTRACE_CONT, child, NULL, NULL);
    long kib = -1;
    for (;;) {
        waitpid(child, &status, 0);
        if (WIFEXITED(status) || WIFSIGNALED(status)) break;
        int signal = WSTOPSIG(status);
        if (status >> 8 == (SIGTRAP | PTRACE_EVENT_EXIT << 8)) {
            kib = peak_of(child);
            signal = 0;
        } else if (signal == SIGTRAP) {
            signal = 0;
        }
        ptrace(PTRACE_CONT, child, NULL, (void *)(long)signal);
    }
    FILE *figure = fopen(figure_file, "w");
    if (kib < 0 || figure == NULL || fprintf(figure, "%ld\n", kib) < 0 || fclose(figure) != 0) {
        fprintf(stderr, "peak: no resident set for %s in %s\n", command[0], figure_file);
        return 2;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 2;
}
