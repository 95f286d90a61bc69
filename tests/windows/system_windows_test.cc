// The test of core/system_windows.cc that needs no program around it: the
// error code a failed call reports, and the line that names it. Run under
// Wine by the black-box suite (tests/windows_system_test.cc). Prints each
// failure on standard output and ends with status 1 if there was one.
#include "system_windows.h"

#include <stdio.h>
#include <string.h>
#include <windows.h>

#include <string>

#include "system.h"

namespace {

int failures = 0;

void expect_code(const char* what, int32_t got, int32_t expected) {
    if (got == expected) return;
    printf("%s: %ld, expected %ld\n", what, static_cast<long>(got), static_cast<long>(expected));
    ++failures;
}

void expect_text(const char* what, const char* got, const char* expected) {
    if (strcmp(got, expected) == 0) return;
    printf("%s: \"%s\", expected \"%s\"\n", what, got, expected);
    ++failures;
}

// A message as a C literal, for the name of a case.
std::string shown(const char* text) {
    if (text == nullptr) return "nullptr";
    std::string out = "\"";
    for (; *text != '\0'; ++text) {
        switch (*text) {
            case '\r': out += "\\r"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            default: out += *text;
        }
    }
    return out + "\"";
}

void failure_codes() {
    struct code_case {
        uint32_t error;
        uint32_t fallback;
        int32_t expected;
    };
    const code_case cases[] = {
        {ERROR_INVALID_FUNCTION, ERROR_WRITE_FAULT, 1},  // Wine's code for EISDIR
        {ERROR_ACCESS_DENIED, ERROR_READ_FAULT, 5},
        {433, ERROR_WRITE_FAULT, 433},
        {0, ERROR_WRITE_FAULT, 29},
        {0, ERROR_READ_FAULT, 30},
    };
    for (const code_case& c : cases) {
        const std::string what =
            "failure_code(" + std::to_string(c.error) + ", " + std::to_string(c.fallback) + ")";
        expect_code(what.c_str(), failure_code(c.error, c.fallback), c.expected);
    }
}

// In this order: each line is written where the one before it was.
void error_lines() {
    struct line_case {
        uint32_t code;
        const char* message;
        const char* expected;
    };
    // Longer than the line's 511 characters: cut where the line ends.
    const std::string too_long(600, 'x');
    const std::string cut(511, 'x');
    const line_case cases[] = {
        {433, nullptr, "Windows error 433"},
        {1921, "The name of the file cannot be resolved by the system.\r\n",
         "The name of the file cannot be resolved by the system"},
        {433, nullptr, "Windows error 433"},
        {7, nullptr, "Windows error 7"},
        {1000, nullptr, "Windows error 1000"},
        {4294967295u, nullptr, "Windows error 4294967295"},
        {112, "Disk full", "Disk full"},
        {1, "Invalid function.\r\n", "Invalid function"},
        {1, "Incorrect function. \r\n", "Incorrect function"},
        {2, "Not found..", "Not found."},
        {5, "X", "X"},  // one character
        {5, "X.", "X"},
        {3, "Line one.\r\nLine two.\r\n", "Line one.  Line two"},
        {4, "A\ttab, and no stop", "A tab, and no stop"},
        {6, "", "Windows error 6"},
        {8, " \r\n", "Windows error 8"},
        {9, ".", "Windows error 9"},
        {10, too_long.c_str(), cut.c_str()},
    };
    for (const line_case& c : cases) {
        const std::string what =
            "error_line(" + std::to_string(c.code) + ", " + shown(c.message) + ")";
        expect_text(what.c_str(), error_line(c.code, c.message), c.expected);
    }
}

// Through FormatMessage, in Wine's words (Windows says "Incorrect function").
// A code with the bit that marks an application's own has no system text.
void system_texts() {
    expect_text("system_error_text(1)", system_error_text(ERROR_INVALID_FUNCTION),
                "Invalid function");
    expect_text("system_error_text(1921)", system_error_text(ERROR_CANT_RESOLVE_FILENAME),
                "The filename cannot be resolved");
    expect_text("system_error_text(0x20000001)", system_error_text(0x20000001),
                "Windows error 536870913");
    // A text that holds an insert is taken as it is, not refused for want of
    // its argument (Windows: "%1 is not a valid Win32 application").
    expect_text("system_error_text(193)", system_error_text(ERROR_BAD_EXE_FORMAT),
                "Bad EXE format for %1");
}

// Standard input and output on files of the working folder: the same file
// with bytes left to read, the same file read to its end, and two files,
// neither of them empty.
void same_files() {
    const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    const char* names[] = {"same_file_a.txt", "same_file_b.txt"};
    HANDLE files[2];
    for (int i = 0; i < 2; ++i) {
        files[i] = CreateFileA(names[i], GENERIC_READ | GENERIC_WRITE, share, nullptr,
                               CREATE_ALWAYS, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (files[i] == INVALID_HANDLE_VALUE) {
            printf("cannot make %s: error %lu\n", names[i], GetLastError());
            ++failures;
            return;
        }
    }
    // Both hold bytes, the output's from its start: the output's handle
    // taken for the input's would have bytes left to read.
    DWORD put = 0;
    WriteFile(files[0], "abc", 3, &put, nullptr);
    WriteFile(files[1], "de", 2, &put, nullptr);
    SetFilePointer(files[1], 0, nullptr, FILE_BEGIN);
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    struct same_case {
        const char* what;
        HANDLE in;
        HANDLE out;
        LONG position;  // of the input
        bool expected;
    };
    const same_case cases[] = {
        {"the same file, bytes left", files[0], files[0], 0, true},
        {"the same file, at its end", files[0], files[0], 3, false},
        {"two files", files[0], files[1], 0, false},
        {"the same file, standard input a pipe or console", input, input, 0, false},
    };
    for (const same_case& c : cases) {
        if (c.in != input) SetFilePointer(c.in, c.position, nullptr, FILE_BEGIN);
        SetStdHandle(STD_INPUT_HANDLE, c.in);
        SetStdHandle(STD_OUTPUT_HANDLE, c.out);
        const bool got = system_input_is_output();
        const bool regular = system_is_regular_file(STANDARD_INPUT);
        SetStdHandle(STD_INPUT_HANDLE, input);
        SetStdHandle(STD_OUTPUT_HANDLE, output);
        if (got != c.expected) {
            printf("system_input_is_output(), %s: %d, expected %d\n", c.what, got, c.expected);
            ++failures;
        }
        if (c.in != input && !regular) {
            printf("system_is_regular_file(), %s: false\n", c.what);
            ++failures;
        }
    }
    CloseHandle(files[0]);
    CloseHandle(files[1]);
}

// Standard input as each kind of handle: a disk file, the null device and
// the two ends of a pipe.
void handle_kinds() {
    const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    HANDLE file = CreateFileA("handle_kind.txt", GENERIC_READ | GENERIC_WRITE, share, nullptr,
                              CREATE_ALWAYS, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    HANDLE null_device =
        CreateFileA("NUL", GENERIC_READ | GENERIC_WRITE, share, nullptr, OPEN_EXISTING, 0, nullptr);
    HANDLE pipe_read = INVALID_HANDLE_VALUE, pipe_write = INVALID_HANDLE_VALUE;
    if (file == INVALID_HANDLE_VALUE || null_device == INVALID_HANDLE_VALUE ||
        !CreatePipe(&pipe_read, &pipe_write, nullptr, 0)) {
        printf("cannot open the handles: error %lu\n", GetLastError());
        ++failures;
        return;
    }
    struct kind_case {
        const char* what;
        HANDLE handle;
        bool regular_file;
        bool character_device;
    };
    const kind_case cases[] = {
        {"a disk file", file, true, false},
        {"NUL", null_device, false, true},
        {"a pipe's reading end", pipe_read, false, false},
        {"a pipe's writing end", pipe_write, false, false},
    };
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    for (const kind_case& c : cases) {
        SetStdHandle(STD_INPUT_HANDLE, c.handle);
        const bool regular = system_is_regular_file(STANDARD_INPUT);
        const bool device = system_is_character_device(STANDARD_INPUT);
        SetStdHandle(STD_INPUT_HANDLE, input);
        if (regular != c.regular_file) {
            printf("system_is_regular_file(), %s: %d\n", c.what, regular);
            ++failures;
        }
        if (device != c.character_device) {
            printf("system_is_character_device(), %s: %d\n", c.what, device);
            ++failures;
        }
    }
    for (HANDLE h : {file, null_device, pipe_read, pipe_write}) CloseHandle(h);
}

// The standard handles replaced by ones whose requests fail: the system's
// own error comes back.
void failed_requests() {
    const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    HANDLE folder = CreateFileA(".", GENERIC_READ, share, nullptr, OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (folder == INVALID_HANDLE_VALUE) {
        printf("cannot open the working folder: error %lu\n", GetLastError());
        ++failures;
        return;
    }
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    uint8_t buffer[4];
    SetStdHandle(STD_INPUT_HANDLE, folder);
    system_result read = system_read(STANDARD_INPUT, buffer, sizeof buffer);
    SetStdHandle(STD_INPUT_HANDLE, input);
    expect_code("reading a folder: count", read.count, 0);
    expect_code("reading a folder: error", read.error, ERROR_INVALID_FUNCTION);
    // Opened for reading only.
    SetStdHandle(STD_OUTPUT_HANDLE, folder);
    system_result write = system_write(STANDARD_OUTPUT, buffer, sizeof buffer);
    SetStdHandle(STD_OUTPUT_HANDLE, output);
    expect_code("writing a folder: count", write.count, 0);
    expect_code("writing a folder: error", write.error, ERROR_ACCESS_DENIED);
    CloseHandle(folder);
}

}  // namespace

int main() {
    failure_codes();
    error_lines();
    system_texts();
    failed_requests();
    same_files();
    handle_kinds();
    return failures == 0 ? 0 : 1;
}
