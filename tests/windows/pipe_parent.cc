// Test helper for the Windows build: runs a program beside this one with one
// of its standard streams on a Windows pipe, which a POSIX shell under Wine
// cannot make (its pipes reach the program as Unix pipes).
//
//   pipe_parent input PROGRAM   what this helper reads is written into a pipe
//                               on PROGRAM's standard input, which is then
//                               closed: PROGRAM reads to the broken pipe.
//   pipe_parent output PROGRAM  PROGRAM's standard output is a pipe whose
//                               reading end is closed before PROGRAM starts.
//
// The other streams are this helper's own. The exit status is PROGRAM's.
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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (strcmp(argv[1], "input") != 0 && strcmp(argv[1], "output") != 0)) {
        fprintf(stderr, "usage: pipe_parent input|output PROGRAM\n");
        return 125;
    }
    const bool on_input = strcmp(argv[1], "input") == 0;

    // The program lies beside this helper.
    char path[MAX_PATH + 64];
    DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) fail("GetModuleFileName");
    char* slash = strrchr(path, '\\');
    if (slash == nullptr) fail("finding the folder");
    snprintf(slash + 1, sizeof path - static_cast<size_t>(slash + 1 - path), "%s.exe", argv[2]);
    char command_line[MAX_PATH + 80];
    snprintf(command_line, sizeof command_line, "\"%s\"", path);

    HANDLE reading_end, writing_end;
    if (!CreatePipe(&reading_end, &writing_end, nullptr, 0)) fail("CreatePipe");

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
    if (!on_input) CloseHandle(reading_end);  // nobody will read the output

    PROCESS_INFORMATION child;
    if (!CreateProcessA(path, command_line, nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &child)) {
        fail("CreateProcess");
    }
    CloseHandle(startup.hStdInput);
    CloseHandle(startup.hStdOutput);
    CloseHandle(startup.hStdError);

    if (on_input) {
        // Everything this helper reads goes into the pipe; a program that
        // stops reading early breaks the pipe, which ends the copy.
        char buffer[4096];
        DWORD got, put;
        while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), buffer, sizeof buffer, &got, nullptr) &&
               got > 0) {
            if (!WriteFile(writing_end, buffer, got, &put, nullptr)) break;
        }
        CloseHandle(writing_end);
    }

    WaitForSingleObject(child.hProcess, INFINITE);
    DWORD status = 125;
    GetExitCodeProcess(child.hProcess, &status);
    return static_cast<int>(status);
}
