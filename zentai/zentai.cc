// zentai: runs one program's rules over the whole of standard input, however
// long, and writes what that program would write if it had no input limit.
// No banner: the programs' banner speaks of their limit, which does not hold
// here.
#include <stdint.h>

#include "companion_programs.h"
#include "streams.h"

namespace {

// What a run that answered --help or --version gives.
constexpr int16_t STATUS_ANSWERED = STATUS_WHOLE_INPUT;

// The words of the command line, kept for the main routine, which looks at
// them once the streams are open: a message written before would be lost.
char** argument_words;

bool same_text(const char* a, const char* b) {
    for (; *a != '\0' && *a == *b; ++a, ++b) {
    }
    return *a == *b;
}

void write_text(const char* text) {
    for (; *text != '\0'; ++text) write_byte(static_cast<uint8_t>(*text));
}

// "usage: zentai NAME|NAME|NAME < in-file > out-file", the names of the
// programs in the build's order, to standard output or to the error stream.
void write_usage(void (*write)(const char* text)) {
    write("usage: ");
    write(COMPANION_NAME);
    const char* separator = " ";
    for (const companion_program& program : COMPANION_PROGRAMS) {
        write(separator);
        write(program.name);
        separator = "|";
    }
    write(" < in-file > out-file\n");
}

void write_help() {
    write_usage(write_text);
    write_text(
        "Converts the whole of standard input, however long, by the rules of the\n"
        "program named, and writes to standard output what that program would\n"
        "write if it had no input limit. No banner is written.\n"
        "  --help     show this text\n"
        "  --version  show the version\n");
}

int16_t companion_main(int16_t argument_count) {
    if (argument_count == 2) {
        const char* word = argument_words[1];
        for (const companion_program& program : COMPANION_PROGRAMS) {
            if (same_text(word, program.name)) return program.run(argument_count);
        }
        if (same_text(word, "--help")) {
            write_help();
            return STATUS_ANSWERED;
        }
        if (same_text(word, "--version")) {
            write_text(COMPANION_NAME);
            write_text(" ");
            write_text(COMPANION_VERSION);
            write_text("\n");
            return STATUS_ANSWERED;
        }
    }
    write_usage(write_error_text);
    return STATUS_USAGE;
}

}  // namespace

int main(int argc, char** argv) {
    argument_words = argv;
    start_process(COMPANION_NAME, argc, companion_main);
}
