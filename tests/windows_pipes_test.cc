// The Windows build on Windows pipes, which pipe_parent.exe makes: a pipe
// whose writer has gone is the end of the input; one that is empty and does
// not wait, its writer still there, is a read failure, as on Linux; and a
// write to a pipe whose reader has gone, or that is full and does not wait,
// is a write failure like any other.
#include <gtest/gtest.h>

#include <string>

#include "run_program.h"

namespace {

class windows_pipes : public each_program {
   protected:
    void SetUp() override {
        if (!testing_windows_build()) GTEST_SKIP() << "Windows pipes: only for the Windows build";
    }
};

// Runs `command` (a program and its words) under pipe_parent.exe in `mode`.
// $PROG is the runner and a program's path: the helper lies beside it.
run_result run_on_pipe(const std::string& mode, const std::string& command,
                       const std::string& input) {
    const std::string program = command.substr(0, command.find(' '));
    return run_script(program, "exec ${PROG%/*}/pipe_parent.exe " + mode + " " + command, input);
}

// ERROR_NO_DATA, in Wine's words.
const std::string NO_DATA = "Pipe closed";

TEST_P(windows_pipes, a_broken_pipe_ends_the_input) {
    run_result r = run_on_pipe("input", name, "ab\r\ncd\n");
    EXPECT_EQ(hex(r.out), hex("ab\r\ncd\r\n"));
    EXPECT_EQ(r.err, banner(name));
    EXPECT_EQ(r.status, 0);
    // More than the pipe holds, and the limit cuts it.
    r = run_on_pipe("input", name, std::string(5000, 'x'));
    EXPECT_EQ(r.out, std::string(3000, 'x'));
    EXPECT_EQ(r.err, banner(name));
    EXPECT_EQ(r.status, 3);
}

TEST_P(windows_pipes, a_write_to_a_pipe_without_reader_is_reported) {
    run_result r = run_on_pipe("output", name, "abc\n");
    EXPECT_EQ(r.err, error_report(name, "write", NO_DATA));
    EXPECT_EQ(r.status, 2);
}

// A pipe that does not wait (PIPE_NOWAIT) and is empty, its writer still
// there, answers ERROR_NO_DATA: more may come, so the input has not ended,
// and the bytes read so far are not the whole of it. Once its writer has
// gone, it ends the input.
TEST_P(windows_pipes, an_empty_pipe_that_does_not_wait_is_a_read_error) {
    run_result r = run_on_pipe("nowait-input", name, "ab\r\ncd\n");
    EXPECT_EQ(hex(r.out), hex("ab\r\ncd\r\n"));
    EXPECT_EQ(r.err, error_report(name, "read", NO_DATA));
    EXPECT_EQ(r.status, 2);
    r = run_on_pipe("nowait-closed", name, "ab\r\ncd\n");
    EXPECT_EQ(hex(r.out), hex("ab\r\ncd\r\n"));
    EXPECT_EQ(r.err, banner(name));
    EXPECT_EQ(r.status, 0);
}

// Once such a pipe is full, WriteFile succeeds without taking a byte: a
// failure, not a request to repeat for ever.
TEST_P(windows_pipes, a_full_pipe_that_does_not_wait_is_a_write_error) {
    run_result r = run_on_pipe("nowait-output", name, std::string(3000, '\n'));
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.err, error_report(name, "write", "Write fault"));
    EXPECT_EQ(r.status, 2);
}

INSTANTIATE_TEST_SUITE_P(filters, windows_pipes, testing::ValuesIn(built_programs()));

// zentai on the same pipes, its messages in CR LF as Windows' lines.
TEST(zentai_on_windows_pipes, ends_or_fails_as_the_programs_do) {
    if (!testing_windows_build()) GTEST_SKIP() << "Windows pipes: only for the Windows build";
    struct pipe_case {
        const char* mode;
        std::string out;
        std::string err;
        int status;
    };
    const pipe_case cases[] = {
        {"input", "a \r\nb\r\n", "", 0},
        {"nowait-closed", "a \r\nb\r\n", "", 0},
        {"nowait-input", "a \r\nb\r\n", "zentai: read error: " + NO_DATA + "\r\n", 2},
        {"output", "", "zentai: write error: " + NO_DATA + "\r\n", 2},
    };
    for (const pipe_case& c : cases) {
        run_result r = run_on_pipe(c.mode, "zentai WISPANE", "a<b>\r\nb\n");
        EXPECT_FALSE(r.timed_out) << c.mode;
        if (std::string(c.mode) != "output") {
            EXPECT_EQ(hex(r.out), hex(c.out)) << c.mode;
        }
        EXPECT_EQ(r.err, c.err) << c.mode;
        EXPECT_EQ(r.status, c.status) << c.mode;
    }
}

}  // namespace
