/* alternate RUNS OUTPUT ERRORS COMMAND...: runs the COMMANDs in turns,
 * RUNS rounds of each once, in a new shuffled order each round, so that all
 * of them see the same drift of a busy machine and none has a place of its
 * own in the order. Each COMMAND is one argument: words split at spaces, a
 * word in single quotes kept whole, and "< FILE" for the file on its
 * standard input (/dev/null without one); the program is looked up on the
 * PATH. Its error stream is appended to the file ERRORS and its standard
 * output goes to a pipe that this process reads (OUTPUT "pipe") or to the
 * file OUTPUT (a path with a slash; a regular file is emptied before each
 * run and outside its time). The first rounds, a tenth of RUNS and at most
 * WARMUP, are not counted. Prints a line for each COMMAND: its median wall
 * time in microseconds, from the spawn to the end of the wait, that median
 * over the first COMMAND's, and the first and third quartiles of the first
 * COMMAND's time over its, round by round (the spread of a ratio between
 * two commands that saw the same load). */
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char **environ;

enum { WARMUP = 50, MAX_WORDS = 32 };

struct command {
    char *words[MAX_WORDS + 1];
    const char *input;
    double *times;
};

static const char *errors;
/* NULL: a pipe. */
static const char *output_file;

static void fail(const char *what) {
    perror(what);
    exit(2);
}

static void *allocate(size_t size) {
    void *memory = malloc(size);
    if (memory == NULL) fail("alternate");
    return memory;
}

/* Splits `text` in place into `c`'s words and input. */
static void parse(char *text, struct command *c) {
    int count = 0;
    int takes_input = 0;
    c->input = "/dev/null";
    for (char *at = text; *at != '\0';) {
        if (*at == ' ') {
            ++at;
            continue;
        }
        char *word = at;
        if (*at == '\'') {
            word = ++at;
            at += strcspn(at, "'");
        } else {
            at += strcspn(at, " ");
        }
        if (*at != '\0') *at++ = '\0';
        if (takes_input) {
            c->input = word;
            takes_input = 0;
        } else if (strcmp(word, "<") == 0) {
            takes_input = 1;
        } else if (count < MAX_WORDS) {
            c->words[count++] = word;
        } else {
            count = 0;
            break;
        }
    }
    if (count == 0 || takes_input) {
        fprintf(stderr, "alternate: no program, no input after <, or more than %d words: %s\n",
                MAX_WORDS, text);
        exit(2);
    }
    c->words[count] = NULL;
}

static double now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

static double run(const struct command *c) {
    /* The reader's requests as large as the pipe, as a reader such as cat
     * makes them, so that no writer waits on the harness. */
    static char buffer[64 << 10];
    posix_spawn_file_actions_t actions;
    int out[2] = {-1, -1};
    int file = -1;
    posix_spawn_file_actions_init(&actions);
    if (output_file != NULL) {
        /* Emptying the last run's output frees its pages: not the next run's
         * cost. Put in place first, in case it took one of the three handles. */
        file = open(output_file, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (file < 0) fail(output_file);
        posix_spawn_file_actions_adddup2(&actions, file, 1);
        if (file != 1) posix_spawn_file_actions_addclose(&actions, file);
    }
    posix_spawn_file_actions_addopen(&actions, 0, c->input, O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errors, O_WRONLY | O_CREAT | O_APPEND, 0644);
    double start = now();
    if (output_file == NULL) {
        if (pipe(out) != 0) fail("pipe");
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addclose(&actions, out[1]);
    }
    pid_t child;
    int error = posix_spawnp(&child, c->words[0], &actions, NULL, c->words, environ);
    if (error != 0) {
        fprintf(stderr, "%s: %s\n", c->words[0], strerror(error));
        exit(2);
    }
    if (output_file == NULL) {
        close(out[1]);
        while (read(out[0], buffer, sizeof buffer) > 0) {
        }
        close(out[0]);
    }
    int status;
    waitpid(child, &status, 0);
    double took = now() - start;
    if (file >= 0) close(file);
    posix_spawn_file_actions_destroy(&actions);
    return took;
}

static int by_value(const void *a, const void *b) {
    double x = *(const double *)a, y = *(const double *)b;
    return (x > y) - (x < y);
}

static void sort(double *values, int count) {
    qsort(values, (size_t)count, sizeof *values, by_value);
}

int main(int argc, char **argv) {
    if (argc < 5 || (strcmp(argv[2], "pipe") != 0 && strchr(argv[2], '/') == NULL)) {
        fputs("usage: alternate RUNS pipe|FILE ERRORS COMMAND...\n", stderr);
        return 2;
    }
    int runs = atoi(argv[1]);
    output_file = strcmp(argv[2], "pipe") == 0 ? NULL : argv[2];
    errors = argv[3];
    int count = argc - 4;
    if (runs < 1) return 2;
    struct command *commands = allocate(sizeof *commands * (size_t)count);
    int *order = allocate(sizeof(int) * (size_t)count);
    for (int k = 0; k < count; ++k) {
        parse(argv[4 + k], &commands[k]);
        commands[k].times = allocate(sizeof(double) * (size_t)runs);
        order[k] = k;
    }
    int warmup = runs / 10 + 1 < WARMUP ? runs / 10 + 1 : WARMUP;
    for (int i = 0; i < warmup; ++i) {
        for (int k = 0; k < count; ++k) run(&commands[k]);
    }
    srand(1);
    for (int i = 0; i < runs; ++i) {
        for (int j = count - 1; j > 0; --j) {
            int other = rand() % (j + 1);
            int k = order[j];
            order[j] = order[other];
            order[other] = k;
        }
        for (int j = 0; j < count; ++j) {
            commands[order[j]].times[i] = run(&commands[order[j]]);
        }
    }
    double *sorted = allocate(sizeof(double) * (size_t)runs);
    double first = 0;
    for (int k = 0; k < count; ++k) {
        for (int i = 0; i < runs; ++i) sorted[i] = commands[0].times[i] / commands[k].times[i];
        sort(sorted, runs);
        double low = sorted[runs / 4], high = sorted[3 * runs / 4];
        memcpy(sorted, commands[k].times, sizeof(double) * (size_t)runs);
        sort(sorted, runs);
        double median = (sorted[(runs - 1) / 2] + sorted[runs / 2]) / 2;
        if (k == 0) first = median;
        printf("%.1f %.3f %.3f %.3f\n", median, median / first, low, high);
    }
    return 0;
}
