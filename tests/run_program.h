// Runs a built program as a user would: bytes on standard input, and what
// comes out on standard output, on the error stream and as exit status.
#ifndef TESTS_RUN_PROGRAM_H
#define TESTS_RUN_PROGRAM_H

#include <gtest/gtest.h>
#include <stddef.h>

#include <string>
#include <vector>

struct run_result {
    std::string out;
    std::string err;
    int status = -1;  // the exit status, or 128 + the signal that ended it
    bool timed_out = false;
    std::string trace;  // what a script left in $DIR/trace
};

// The path of a program by its name ("WISPANE"). FILTER_BIN_DIR names the
// folder that holds the programs to test (default: this build's), and
// FILTER_EXE_SUFFIX an ending for their names (".exe").
std::string program_path(const std::string& name);

// Runs `name` with `input` on standard input and `arguments` as its words.
run_result run_program(const std::string& name, const std::string& input,
                       const std::vector<std::string>& arguments = {});

// Runs a /bin/sh script in which $PROG, unquoted, runs the program (its path,
// with FILTER_RUNNER, such as "wine", before it) and $IN is a file holding
// `input`. Standard input is $IN, and standard output and the error stream
// go to the files $OUT and $ERR, whose contents are the result's; the script
// may redirect them, and keep files of its own in the folder $DIR. A run
// longer than `seconds` is killed.
run_result run_script(const std::string& name, const std::string& script, const std::string& input,
                      int seconds = 20);

// True when the programs under test are Windows executables, run through
// FILTER_RUNNER (Wine): FILTER_PLATFORM=windows. What only a POSIX system
// does (signals, its error texts, file descriptors seen by strace) is then
// expected otherwise or skipped.
bool testing_windows_build();

// The expectation that holds for the programs under test: `posix` for the
// POSIX build, `windows` for the Windows build under Wine.
std::string per_platform(const std::string& posix, const std::string& windows);

// Skips the rest of a test where the tool that `command` runs cannot run.
#define REQUIRE_TOOL(tool, command) \
    if (!command_works(command)) GTEST_SKIP() << tool << " cannot run here"

// Skips the rest of a test where iconv cannot convert between UTF-8 and
// `encoding` (a build root without glibc's Japanese converters), saying so.
#define REQUIRE_ICONV(encoding)                                                         \
    if (!command_works("printf a | iconv -f UTF-8 -t " encoding " | iconv -f " encoding \
                       " -t UTF-8"))                                                    \
    GTEST_SKIP() << "iconv without " encoding

// The tests that hold for each program: `name` is the program's.
class each_program : public testing::TestWithParam<std::string> {
   protected:
    std::string name = GetParam();
};

// Skips the rest of a test that cannot apply to the Windows build, saying why.
#define SKIP_ON_WINDOWS(why)        \
    if (!testing_windows_build()) { \
    } else                          \
        GTEST_SKIP() << "not for the Windows build: " << why

// Bytes written as hexadecimal ("1B 24 42") to a string, and back: tests
// state their cases in the form a reader checks against od -tx1.
std::string hex(const std::string& text);
std::string bytes(const std::string& hex_text);

// The programs that the build made, in its order (build_fact "programs").
std::vector<std::string> built_programs();

// Enters a program in the table of the tests: each program's test file has
// one, at namespace scope. `banner` is the program's first line as it
// states it, before its LF goes out as CR LF. `sample` is a few hundred
// bytes of input that exercise the program's own rules (tags, escape
// sequences, characters of several bytes) for the tests that cut it into
// pieces.
struct program_entry {
    program_entry(const char* name, const char* banner, const std::string& sample);
};

// What the build records in its facts file (facts.txt, one KEY=VALUE a
// line): `key` is a name such as "programs" (a list apart by spaces), or a
// program's NAME.folder, NAME.sample, NAME.sample_output or NAME.arguments.
// Empty when it is not recorded; a build without the file stops the tests.
std::string build_fact(const std::string& key);

// True when the program answers arguments with its usage text and status 1,
// rather than ignoring them.
bool answers_arguments_with_usage(const std::string& name);

// A text of the programs as it reaches a stream: every LF as CR LF.
std::string as_written(const std::string& text);

// What the /bin/sh command `command` writes on standard output with `input`
// on its standard input; an empty string when it fails.
std::string command_output(const std::string& command, const std::string& input);

// What `iconv -f from -t to` makes of `input`; an empty string when it fails.
std::string iconv(const std::string& from, const std::string& to, const std::string& input);

// The program's banner as it reaches the error stream, and its sample input.
// A program that no test file entered fails the test.
std::string banner(const std::string& name);
std::string sample_input(const std::string& name);

// What the error stream holds after a failed read or write ("read",
// "write"): the banner, then the line naming the failure.
std::string error_report(const std::string& name, const std::string& what,
                         const std::string& reason);

// True when the shell command runs here and exits 0; each command is tried
// once. Tests that need a tool skip where it cannot run.
bool command_works(const std::string& command);

// The folder for the tests' own files: TMPDIR, or /tmp where it is not set.
std::string temporary_folder();

// The whole of a file, or an empty string when it cannot be read.
std::string read_file(const std::string& path);

// Bytes given in hexadecimal: "1B 24 42"_hex.
std::string operator""_hex(const char* hex_text, size_t size);

// One run of a program: the bytes on standard input, those that standard
// output must then hold, and the exit status. `what` names a case whose
// bytes are too many to show.
struct io_case {
    std::string input;
    std::string output;
    int status = 0;
    const char* what = nullptr;
};

// Runs `name` with `arguments` on each case's input and checks what comes
// out: the case's output and status, and `error_stream` alone on the error
// stream. A failure names the line that called it, as well as the case.
void expect_runs(const std::string& name, const std::vector<std::string>& arguments,
                 const std::string& error_stream, const std::vector<io_case>& cases,
                 const char* file = __builtin_FILE(), int line = __builtin_LINE());

// expect_runs for a program run with no arguments: the error stream holds
// its banner alone.
inline void expect_filter(const std::string& name, const std::vector<io_case>& cases,
                          const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
    expect_runs(name, {}, banner(name), cases, file, line);
}

#endif
