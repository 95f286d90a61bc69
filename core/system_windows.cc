// The standard handles through the Win32 API: ReadFile and WriteFile on the
// handles of GetStdHandle, never the C runtime's streams, whose text mode
// would change CR, LF and 0x1A behind the programs' back. The only file of
// the Windows programs that calls the operating system.
#include "system_windows.h"

#include <stdint.h>
#include <string.h>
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

constexpr int32_t ERROR_TEXT_SIZE = 512;
char system_message[ERROR_TEXT_SIZE];
char line[ERROR_TEXT_SIZE];

// Writes `number` in decimal at `text`, ended by a NUL: from its highest
// digit down, so that nothing is held in a buffer of its own.
void put_number(char* text, uint32_t number) {
    uint32_t scale = 1;
    while (number / scale >= 10) scale *= 10;
    for (; scale != 0; scale /= 10) *text++ = static_cast<char>('0' + number / scale % 10);
    *text = '\0';
}

}  // namespace

int32_t failure_code(uint32_t error, uint32_t fallback) {
    return static_cast<int32_t>(error != 0 ? error : fallback);
}

const char* error_line(uint32_t code, const char* message) {
    // `kept` is the length of the line up to its last character that stays,
    // found as the text is copied, so that no index runs back over the line.
    int32_t kept = 0;
    bool ends_in_stop = false;
    if (message != nullptr) {
        for (int32_t i = 0; message[i] != '\0' && i < ERROR_TEXT_SIZE - 1; ++i) {
            const char c = message[i];
            line[i] = c == '\r' || c == '\n' || c == '\t' ? ' ' : c;
            if (line[i] != ' ') {
                kept = i + 1;
                ends_in_stop = c == '.';
            }
        }
    }
    if (ends_in_stop) --kept;
    line[kept] = '\0';
    if (kept > 0) return line;
    const char prefix[] = "Windows error ";
    for (int32_t i = 0; i < static_cast<int32_t>(sizeof prefix); ++i) line[i] = prefix[i];
    put_number(line + sizeof prefix - 1, code);
    return line;
}

system_result system_read(int handle, uint8_t* buffer, int32_t size) {
    DWORD got = 0;
    if (ReadFile(standard_handle(handle), buffer, static_cast<DWORD>(size), &got, nullptr)) {
        return {static_cast<int32_t>(got), 0};
    }
    DWORD error = GetLastError();
    // A pipe whose writer has gone is the end of its input, not a failure.
    // An empty pipe that does not wait (ERROR_NO_DATA) is a failure: its
    // writer may still send more, so the input has not ended.
    if (error == ERROR_BROKEN_PIPE) return {0, 0};
    return {0, failure_code(error, ERROR_READ_FAULT)};
}

system_result system_write(int handle, const uint8_t* bytes, int32_t size) {
    DWORD put = 0;
    if (!WriteFile(standard_handle(handle), bytes, static_cast<DWORD>(size), &put, nullptr)) {
        return {0, failure_code(GetLastError(), ERROR_WRITE_FAULT)};
    }
    // A request that succeeds without taking a byte would be repeated for
    // ever; it is a failure.
    if (put == 0) return {0, ERROR_WRITE_FAULT};
    return {static_cast<int32_t>(put), 0};
}

bool system_is_character_device(int handle) {
    return GetFileType(standard_handle(handle)) == FILE_TYPE_CHAR;
}

bool system_is_regular_file(int handle) {
    return GetFileType(standard_handle(handle)) == FILE_TYPE_DISK;
}

namespace {

// Whether two handles are one file: the same volume serial number and file
// index from GetFileInformationByHandle, or, where that fails for either (as
// Wine's does on the handles of a shell's redirections), the same volume
// serial number and 128-bit file id from GetFileInformationByHandleEx. False
// where neither call can tell.
bool same_file(HANDLE a, HANDLE b) {
    BY_HANDLE_FILE_INFORMATION first, second;
    if (GetFileInformationByHandle(a, &first) && GetFileInformationByHandle(b, &second)) {
        return first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
               first.nFileIndexHigh == second.nFileIndexHigh &&
               first.nFileIndexLow == second.nFileIndexLow;
    }
    FILE_ID_INFO one, other;
    if (!GetFileInformationByHandleEx(a, FileIdInfo, &one, sizeof one) ||
        !GetFileInformationByHandleEx(b, FileIdInfo, &other, sizeof other)) {
        return false;
    }
    return one.VolumeSerialNumber == other.VolumeSerialNumber &&
           memcmp(one.FileId.Identifier, other.FileId.Identifier, sizeof one.FileId.Identifier) ==
               0;
}

}  // namespace

bool system_input_is_output() {
    HANDLE input = standard_handle(STANDARD_INPUT);
    if (GetFileType(input) != FILE_TYPE_DISK ||
        !same_file(input, standard_handle(STANDARD_OUTPUT))) {
        return false;
    }
    LARGE_INTEGER position, size;
    LARGE_INTEGER none{};
    if (!SetFilePointerEx(input, none, &position, FILE_CURRENT) || !GetFileSizeEx(input, &size)) {
        return false;
    }
    return position.QuadPart < size.QuadPart;
}

// English where the system has it, so that the message reads as the rest of
// its line; otherwise the user's language; otherwise the number.
const char* system_error_text(int32_t error) {
    const DWORD code = static_cast<DWORD>(error);
    const DWORD flags = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    const DWORD languages[] = {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                               MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT)};
    for (DWORD language : languages) {
        if (FormatMessageA(flags, nullptr, code, language, system_message, ERROR_TEXT_SIZE,
                           nullptr) != 0) {
            return error_line(code, system_message);
        }
    }
    return error_line(code, nullptr);
}

void system_exit(int status) { ExitProcess(static_cast<UINT>(status)); }
