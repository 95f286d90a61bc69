// Test helper for the Windows build: runs a program beside this one with one
// of its standard streams on a Windows pipe, which a POSIX shell under Wine
// cannot make (its pipes reach the program as Unix pipes).
//
//   pipe_parent MODE PROGRAM [WORD...]
//
// runs PROGRAM with the WORDs as its arguments (zentai WISPANE), in MODE:
//
//   input          what this helper reads is written into
//                  a pipe on PROGRAM's standard input, which is then closed:
//                  PROGRAM reads to the broken pipe.
//   output         PROGRAM's standard output is a pipe whose reading end is
//                  closed before PROGRAM starts.
//   nowait-input   the input pipe does not wait (PIPE_NOWAIT) and holds what
//                  this helper reads, whose writing end stays open: PROGRAM
//                  reads to an empty pipe.
//   nowait-closed  the same, with the writing end closed before PROGRAM
//                  starts: PROGRAM reads to the broken pipe.
//   nowait-output  the output pipe does not wait and is never read: once it
//                  is full, a write takes no byte.
//
// The other streams are this helper's own. The exit status is PROGRAM's, or
// 124 when it has not ended within 10 seconds.
#include <stdio.h>
#include <string.h>
#include <windows.h>

namespace {

[[noreturn]] void fail(const char* what) {
    fprintf(stderr, "pipe_parent: %s failed: error %lu\n", what, GetLastError());
    ExitProcess(125);
}

HANDLE inheritable(HANDLE handle) {
    HANDLE copy;
    if (!DuplicateHandle(GetCurrentProcess(), handle, GetCurrentProcess(), &copy, 0, TRUE,
                         DUPLICATE_SAME_ACCESS)) {
        fail("DuplicateHandle");
    }
    return copy;
}

// A pipe end that gives back at once what it cannot do.
void do_not_wait(HANDLE pipe_end) {
    DWORD mode = PIPE_READMODE_BYTE | PIPE_NOWAIT;
    if (!SetNamedPipeHandleState(pipe_end, &mode, nullptr, nullptr)) {
        fail("SetNamedPipeHandleState");
    }
}

// Copies this helper's standard input into `pipe_end`, until either ends.
void copy_input(HANDLE pipe_end) {
    char buffer[4096];
    DWORD got, put;
    while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), buffer, sizeof buffer, &got, nullptr) &&
           got > 0) {
        if (!WriteFile(pipe_end, buffer, got, &put, nullptr)) break;
    }
}

constexpr DWORD PIPE_SIZE = 4096;
constexpr DWORD LONGEST_RUN_MS = 10000;

}  // namespace

int main(int argc, char** argv) {
    const char* modes[] = {"input", "output", "nowait-input", "nowait-closed", "nowait-output"};
    int mode = -1;
    for (int i = 0; i < 5; ++i) {
        if (argc >= 3 && strcmp(argv[1], modes[i]) == 0) mode = i;
    }
    if (mode < 0) {
        fprintf(stderr,
                "usage: pipe_parent input|output|nowait-input|nowait-closed|nowait-output "
                "PROGRAM [WORD...]\n");
        return 125;
    }
    const bool on_input = mode != 1 && mode != 4;
    const bool no_wait = mode >= 2;
    const bool writer_closed = mode == 3;

    // The program lies beside this helper.
    char path[MAX_PATH + 64];
    DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) fail("GetModuleFileName");
    char* slash = strrchr(path, '\\');
    if (slash == nullptr) fail("finding the folder");
    snprintf(slash + 1, sizeof path - static_cast<size_t>(slash + 1 - path), "%s.exe", argv[2]);
    // The words are the tests' own, with no blank or quote in them.
    char command_line[MAX_PATH + 256];
    int used = snprintf(command_line, sizeof command_line, "\"%s\"", path);
    for (int i = 3; i < argc; ++i) {
        size_t room = sizeof command_line - static_cast<size_t>(used);
        int added = snprintf(command_line + used, room, " %s", argv[i]);
        if (added < 0 || static_cast<size_t>(added) >= room) fail("making the command line");
        used += added;
    }

    HANDLE reading_end, writing_end;
    if (!CreatePipe(&reading_end, &writing_end, nullptr, PIPE_SIZE)) fail("CreatePipe");
    if (no_wait) {
        // The input is all in the pipe before the program starts.
        if (on_input) copy_input(writing_end);
        do_not_wait(on_input ? reading_end : writing_end);
        if (writer_closed) CloseHandle(writing_end);
    }

    STARTUPINFOA startup;
    memset(&startup, 0, sizeof startup);
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput =
        on_input ? inheritable(reading_end) : inheritable(GetStdHandle(STD_INPUT_HANDLE));
    startup.hStdOutput =
        on_input ? inheritable(GetStdHandle(STD_OUTPUT_HANDLE)) : inheritable(writing_end);
    startup.hStdError = inheritable(GetStdHandle(STD_ERROR_HANDLE));
    CloseHandle(on_input ? reading_end : writing_end);
    // Nobody will read the output; a pipe that does not wait stays open.
    if (!on_input && !no_wait) CloseHandle(reading_end);

    PROCESS_INFORMATION child;
    if (!CreateProcessA(path, command_line, nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &child)) {
        fail("CreateProcess");
    }
    CloseHandle(startup.hStdInput);
    CloseHandle(startup.hStdOutput);
    CloseHandle(startup.hStdError);

    if (on_input && !no_wait) {
        // Everything this helper reads goes into the pipe; a program that
        // stops reading early breaks the pipe, which ends the copy.
        copy_input(writing_end);
        CloseHandle(writing_end);
    }

    if (WaitForSingleObject(child.hProcess, LONGEST_RUN_MS) != WAIT_OBJECT_0) {
        TerminateProcess(child.hProcess, 124);
        return 124;
    }
    DWORD status = 125;
    GetExitCodeProcess(child.hProcess, &status);
    return static_cast<int>(status);
}
