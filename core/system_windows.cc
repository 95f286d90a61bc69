// The standard handles through the Win32 API: ReadFile and WriteFile on the
// handles of GetStdHandle, never the C runtime's streams, whose text mode
// would change CR, LF and 0x1A behind the programs' back. The only file of
// the Windows programs that calls the operating system.
#include <stdint.h>
#include <windows.h>

#include "system.h"

namespace {

HANDLE standard_handle(int handle) {
    switch (handle) {
        case STANDARD_INPUT: return GetStdHandle(STD_INPUT_HANDLE);
        case STANDARD_OUTPUT: return GetStdHandle(STD_OUTPUT_HANDLE);
        default: return GetStdHandle(STD_ERROR_HANDLE);
    }
}

// The error of the call that just failed; never 0, as system_result wants.
int32_t last_error(DWORD fallback) {
    DWORD error = GetLastError();
    return static_cast<int32_t>(error != 0 ? error : fallback);
}

constexpr int32_t ERROR_TEXT_SIZE = 512;
char error_text[ERROR_TEXT_SIZE];

// The system's message as one line: line breaks within it become blanks,
// and the trailing blanks, line end and full stop go, so that it reads as
// the rest of the line it ends.
void make_one_line(char* text) {
    int32_t length = 0;
    for (char* c = text; *c != '\0'; ++c, ++length) {
        if (*c == '\r' || *c == '\n' || *c == '\t') *c = ' ';
    }
    while (length > 0 && text[length - 1] == ' ') --length;
    if (length > 0 && text[length - 1] == '.') --length;
    text[length] = '\0';
}

void put_number(char* text, DWORD number) {
    char digits[16];
    int32_t count = 0;
    do {
        digits[count++] = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number != 0);
    while (count > 0) *text++ = digits[--count];
    *text = '\0';
}

}  // namespace

system_result system_read(int handle, uint8_t* buffer, int32_t size) {
    DWORD got = 0;
    if (ReadFile(standard_handle(handle), buffer, static_cast<DWORD>(size), &got, nullptr)) {
        return {static_cast<int32_t>(got), 0};
    }
    DWORD error = GetLastError();
    // A pipe whose writer has gone is the end of its input, not a failure.
    if (error == ERROR_BROKEN_PIPE || error == ERROR_NO_DATA) return {0, 0};
    return {0, static_cast<int32_t>(error != 0 ? error : ERROR_READ_FAULT)};
}

system_result system_write(int handle, const uint8_t* bytes, int32_t size) {
    DWORD put = 0;
    if (!WriteFile(standard_handle(handle), bytes, static_cast<DWORD>(size), &put, nullptr)) {
        return {0, last_error(ERROR_WRITE_FAULT)};
    }
    // A request that succeeds without taking a byte would be repeated for
    // ever; it is a failure.
    if (put == 0) return {0, ERROR_WRITE_FAULT};
    return {static_cast<int32_t>(put), 0};
}

bool system_is_character_device(int handle) {
    return GetFileType(standard_handle(handle)) == FILE_TYPE_CHAR;
}

// English where the system has it, so that the message reads as the rest of
// its line; otherwise the user's language; otherwise the number.
const char* system_error_text(int32_t error) {
    const DWORD code = static_cast<DWORD>(error);
    const DWORD flags = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    const DWORD languages[] = {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                               MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT)};
    for (DWORD language : languages) {
        if (FormatMessageA(flags, nullptr, code, language, error_text, ERROR_TEXT_SIZE, nullptr) !=
            0) {
            make_one_line(error_text);
            if (error_text[0] != '\0') return error_text;
        }
    }
    const char prefix[] = "Windows error ";
    for (int32_t i = 0; i < static_cast<int32_t>(sizeof prefix); ++i) error_text[i] = prefix[i];
    put_number(error_text + sizeof prefix - 1, code);
    return error_text;
}

void system_exit(int status) { ExitProcess(static_cast<UINT>(status)); }
