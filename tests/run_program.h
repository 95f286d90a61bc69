// Runs a built program as a user would: bytes on standard input, and what
// comes out on standard output, on the error stream and as exit status.
#ifndef TESTS_RUN_PROGRAM_H
#define TESTS_RUN_PROGRAM_H

#include <gtest/gtest.h>
#include <stddef.h>

#include <string>
#include <vector>

#include "model.h"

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

// Skips the rest of a test that traces system calls where strace cannot.
#define REQUIRE_STRACE() REQUIRE_TOOL("strace", "strace -o /dev/null true")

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
// pieces. `model` is the `run` of the model in the program's folder
// (WORD_model.h), for the tests that hold every program to its model.
struct program_entry {
    program_entry(const char* name, const char* banner, const std::string& sample,
                  model::routine model);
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

// What the program's model says it writes on the whole of `input`, after
// the text convention (every CR dropped, nothing from a 0x1A on): what zentai
// writes with the program's rules.
std::string modelled(const std::string& name, const std::string& input);

// What the error stream holds after a failed read or write ("read",
// "write"): the banner, then the line naming the failure.
std::string error_report(const std::string& name, const std::string& what,
                         const std::string& reason);

// The texts that may name EIO in a report of the programs under test. EIO
// is worded by their C library, glibc's or musl's; Wine turns it into
// ERROR_NOT_READY.
std::vector<std::string> eio_texts();

// One read or write request of a traced run, from a line that strace wrote:
// `write(1, "abc"..., 3) = 3`, or `read(0</tmp/in>, ...` with -y, which
// names the handle's file.
struct traced_request {
    std::string call;  // "read" or "write"
    int handle = -1;
    std::string file;  // what -y named, or empty
    long asked = 0;
    long got = 0;       // -1 when it failed, with `error`
    std::string error;  // "ENOSPC"
    // "write1 5 -1 ENOSPC": the call and its handle, what was asked, and
    // what it gave.
    std::string text() const;
};

// The read and write requests that strace traced in `trace`, in order.
std::vector<traced_request> traced_requests(const std::string& trace);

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

// Runs zentai with the rules of `name` on each case: the case's output and
// status, and nothing on the error stream.
void expect_zentai(const std::string& name, const std::vector<io_case>& cases,
                   const char* file = __builtin_FILE(), int line = __builtin_LINE());

// `piece`, `times` times over.
std::string repeated(const std::string& piece, size_t times);

// Runs zentai with the rules of `name` on inputs that put `edge` (bytes
// that need a rule) at every place of a run longer than the widest word of
// the unlimited path's runs: `before` sets the machine's state, and the run
// is of `filler`, two bytes the run takes. The output must be the model's.
void expect_zentai_at_run_edges(const std::string& name, const std::string& before,
                                const std::string& filler, const std::vector<std::string>& edges,
                                const char* file = __builtin_FILE(), int line = __builtin_LINE());

// Python's own test text of its Japanese codec `codec` ("euc_jp"), and what
// its codecs make of `text`, from `codec` to Shift-JIS; empty strings where
// they fail. The tests that use them start with REQUIRE_PYTHON_TEXTS, which
// skips where Python or its test texts are missing (tools/install-deps
// installs both).
std::string python_test_text(const std::string& codec);
std::string python_sjis(const std::string& codec, const std::string& text);
#define REQUIRE_PYTHON_TEXTS()                                                        \
    REQUIRE_TOOL("python3 with its CJK test texts (Debian: python3-full)",            \
                 "python3 -c 'import os, test; "                                      \
                 "assert os.path.isdir(os.path.join(os.path.dirname(test.__file__), " \
                 "\"cjkencodings\"))'")

// Runs zentai with the rules of `name` on Python's own test text of `codec`,
// 120 times over (about 100 KB): the output must be what Python's codecs make
// of it. For a test that starts with REQUIRE_PYTHON_TEXTS.
void expect_zentai_on_python_text(const std::string& name, const std::string& codec,
                                  const char* file = __builtin_FILE(), int line = __builtin_LINE());

#endif
