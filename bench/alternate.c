/* alternate RUNS INPUT ERRORS OUTPUT FLOOR PROGRAM: runs FLOOR and PROGRAM
 * one after the other, RUNS times each (in the order AB BA AB ...), each with
 * INPUT on standard input, the file ERRORS as its error stream, and standard
 * output on a pipe that this process reads (OUTPUT "pipe") or on /dev/null
 * ("null"). Prints the median wall time of each in microseconds, from the
 * spawn to the end of the wait, and the ratio PROGRAM / FLOOR. Taking turns
 * run by run, both see the same drift of a busy machine. */
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char **environ;

enum { WARMUP = 50 };

static const char *input, *errors;
static int to_pipe;

static double now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

static double run(const char *path) {
    posix_spawn_file_actions_t actions;
    int out[2] = {-1, -1};
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input, O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errors, O_WRONLY | O_CREAT | O_APPEND, 0644);
    double start = now();
    if (to_pipe) {
        if (pipe(out) != 0) {
            perror("pipe");
            exit(2);
        }
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addclose(&actions, out[1]);
    } else {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    }
    char *argv[] = {(char *)path, NULL};
    pid_t child;
    int error = posix_spawn(&child, path, &actions, NULL, argv, environ);
    if (error != 0) {
        fprintf(stderr, "%s: %s\n", path, strerror(error));
        exit(2);
    }
    if (to_pipe) {
        char buffer[4096];
        close(out[1]);
        while (read(out[0], buffer, sizeof buffer) > 0) {
        }
        close(out[0]);
    }
    int status;
    waitpid(child, &status, 0);
    double took = now() - start;
    posix_spawn_file_actions_destroy(&actions);
    return took;
}

static int by_value(const void *a, const void *b) {
    double x = *(const double *)a, y = *(const double *)b;
    return (x > y) - (x < y);
}

static double median(double *times, int count) {
    qsort(times, (size_t)count, sizeof *times, by_value);
    return count % 2 ? times[count / 2] : (times[count / 2 - 1] + times[count / 2]) / 2;
}

int main(int argc, char **argv) {
    if (argc != 7) {
        fputs("usage: alternate RUNS INPUT ERRORS pipe|null FLOOR PROGRAM\n", stderr);
        return 2;
    }
    int runs = atoi(argv[1]);
    input = argv[2];
    errors = argv[3];
    to_pipe = strcmp(argv[4], "pipe") == 0;
    const char *floor = argv[5], *program = argv[6];
    double *floor_times = malloc(sizeof(double) * (size_t)runs);
    double *program_times = malloc(sizeof(double) * (size_t)runs);
    if (runs < 1 || floor_times == NULL || program_times == NULL) return 2;
    for (int i = 0; i < WARMUP; ++i) {
        run(floor);
        run(program);
    }
    for (int i = 0; i < runs; ++i) {
        if (i % 2 == 0) {
            floor_times[i] = run(floor);
            program_times[i] = run(program);
        } else {
            program_times[i] = run(program);
            floor_times[i] = run(floor);
        }
    }
    double f = median(floor_times, runs), p = median(program_times, runs);
    printf("%.1f %.1f %.3f\n", f, p, p / f);
    return 0;
}
