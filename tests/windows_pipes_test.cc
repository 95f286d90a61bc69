// The Windows build on Windows pipes, which pipe_parent.exe makes: a pipe
// whose writer has gone, or that is empty and does not wait, is the end of
// the input, and a write to a pipe whose reader has gone, or that is full and
// does not wait, is a write failure like any other.
#include <gtest/gtest.h>

#include <string>

#include "run_program.h"

namespace {

class windows_pipes : public each_program {
   protected:
    void SetUp() override {
        if (!testing_windows_build()) GTEST_SKIP() << "Windows pipes: only for the Windows build";
    }

    // $PROG is the runner and the program's path: the helper lies beside it.
    run_result run_on_pipe(const char* stream, const std::string& input) {
        return run_script(
            name, std::string("exec ${PROG%/*}/pipe_parent.exe ") + stream + " " + name, input);
    }
};

TEST_P(windows_pipes, a_broken_pipe_ends_the_input) {
    run_result r = run_on_pipe("input", "ab\r\ncd\n");
    EXPECT_EQ(hex(r.out), hex("ab\r\ncd\r\n"));
    EXPECT_EQ(r.err, banner(name));
    EXPECT_EQ(r.status, 0);
    // More than the pipe holds, and the limit cuts it.
    r = run_on_pipe("input", std::string(5000, 'x'));
    EXPECT_EQ(r.out, std::string(3000, 'x'));
    EXPECT_EQ(r.err, banner(name));
    EXPECT_EQ(r.status, 3);
}

TEST_P(windows_pipes, a_write_to_a_pipe_without_reader_is_reported) {
    run_result r = run_on_pipe("output", "abc\n");
    // ERROR_NO_DATA, in Wine's words.
    EXPECT_EQ(r.err, error_report(name, "write", "Pipe closed"));
    EXPECT_EQ(r.status, 2);
}

// A pipe that does not wait (PIPE_NOWAIT) and is empty, its writer still
// there, answers ERROR_NO_DATA: the end of what there is to read.
TEST_P(windows_pipes, an_empty_pipe_that_does_not_wait_ends_the_input) {
    run_result r = run_on_pipe("nowait-input", "ab\r\ncd\n");
    EXPECT_EQ(hex(r.out), hex("ab\r\ncd\r\n"));
    EXPECT_EQ(r.err, banner(name));
    EXPECT_EQ(r.status, 0);
}

// Once such a pipe is full, WriteFile succeeds without taking a byte: a
// failure, not a request to repeat for ever.
TEST_P(windows_pipes, a_full_pipe_that_does_not_wait_is_a_write_error) {
    run_result r = run_on_pipe("nowait-output", std::string(3000, '\n'));
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.err, error_report(name, "write", "Write fault"));
    EXPECT_EQ(r.status, 2);
}

INSTANTIATE_TEST_SUITE_P(filters, windows_pipes, testing::ValuesIn(built_programs()));

}  // namespace
