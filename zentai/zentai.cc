// zentai: runs one program's rules over the whole of standard input, however
// long, and writes what that program would write if it had no input limit.
// No banner: the programs' banner speaks of their limit, which does not hold
// here.
#include <stdint.h>

#include "program.h"
#include "streams.h"
#include "system.h"
#include "zentai_programs.h"

namespace {

// What a run that answered --help or --version gives.
constexpr int16_t STATUS_ANSWERED = STATUS_WHOLE_INPUT;

// "usage: zentai NAME|NAME|NAME < in-file > out-file", the names of the
// programs in the build's order, to standard output or to the error stream.
void write_usage(void (*write)(const char* text)) {
    write("usage: ");
    write(ZENTAI_NAME);
    const char* separator = " ";
    for (const zentai_program& program : ZENTAI_PROGRAMS) {
        write(separator);
        write(program.name);
        separator = "|";
    }
    write(" < in-file > out-file\n");
}

void write_help() {
    write_usage(write_output_text);
    write_output_text(
        "Converts the whole of standard input, however long, by the rules of the\n"
        "program named, and writes to standard output what that program would\n"
        "write if it had no input limit. No banner is written.\n"
        "  --help     show this text\n"
        "  --version  show the version\n");
}

// It looks at the words once the streams are open: a message written before
// would be lost.
int16_t zentai_main(int16_t argument_count, char** argument_words) {
    if (argument_count == 2) {
        const char* word = argument_words[1];
        for (const zentai_program& program : ZENTAI_PROGRAMS) {
            if (!same_text(word, program.name)) continue;
            // Its output would come back as input, without end.
            if (system_input_is_output()) {
                write_error_text(ZENTAI_NAME);
                write_error_text(": input file is output file\n");
                return STATUS_STREAM_ERROR;
            }
            return program.run(argument_count);
        }
        if (same_text(word, "--help")) {
            write_help();
            return STATUS_ANSWERED;
        }
        if (same_text(word, "--version")) {
            write_output_text(ZENTAI_NAME);
            write_output_text(" ");
            write_output_text(ZENTAI_VERSION);
            write_output_text("\n");
            return STATUS_ANSWERED;
        }
    }
    write_usage(write_error_text);
    return STATUS_USAGE;
}

}  // namespace

int main(int argc, char** argv) {
    static stream_storage<UNLIMITED_STREAM_BUFFER_SIZE> streams;
    start_process(ZENTAI_NAME, argc, argv, zentai_main, streams.buffers(),
                  UNLIMITED_STREAM_BEHAVIOUR);
}
