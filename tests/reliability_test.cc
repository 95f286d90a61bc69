// How the programs behave when their streams are slow, huge or non-blocking:
// the bytes out are the same as for the input given whole, the input limit
// stops the reading, and an input or output that would block is reported,
// never lost in silence.
#include <gtest/gtest.h>

#include <string>

#include "run_program.h"

namespace {

#define REQUIRE_PYTHON() REQUIRE_TOOL("python3", "python3 -c 'import fcntl'")

class slow_streams : public each_program {
   protected:
    // Runs the program under tests/run_on_pipe.py in `mode`.
    run_result run_helper(const std::string& mode, const std::string& input) {
        return run_script(name, "exec python3 '" FILTER_PIPE_HELPER "' " + mode + " $PROG", input,
                          60);
    }
};

TEST_P(slow_streams, input_in_small_pieces_gives_the_same_bytes_as_whole) {
    std::string input = sample_input(name);
    run_result whole = run_program(name, input);
    ASSERT_EQ(whole.status, 0);
    ASSERT_FALSE(whole.out.empty());
    // A writer that hands over 1 to 7 bytes at a time, pausing between.
    run_result r = run_script(name, R"(size=$(wc -c <"$IN")
at=0
n=1
while [ "$at" -lt "$size" ]; do
    dd if="$IN" bs=64 skip="$at" count="$n" iflag=skip_bytes,count_bytes 2>/dev/null
    at=$((at + n))
    n=$((n % 7 + 1))
    sleep 0.005
done | $PROG)",
                              input, 120);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(hex(r.out), hex(whole.out));
    EXPECT_EQ(r.err, whole.err);
    EXPECT_EQ(r.status, whole.status);
}

TEST_P(slow_streams, a_slow_reader_gets_the_same_bytes_as_a_file) {
    REQUIRE_PYTHON();
    // Output of several pages: 3000 line ends come out as 6000 bytes, more
    // than the pipe holds, so the program waits on its reader.
    for (const std::string& input : {sample_input(name), std::string(3001, '\n')}) {
        run_result whole = run_program(name, input);
        run_result r = run_helper("slow-reader", input);
        EXPECT_FALSE(r.timed_out);
        EXPECT_EQ(hex(r.out), hex(whole.out));
        EXPECT_EQ(r.err, whole.err);
        EXPECT_EQ(r.status, whole.status);
    }
}

TEST_P(slow_streams, a_nonblocking_output_that_fills_is_a_write_error) {
    SKIP_ON_WINDOWS("Wine's WriteFile waits on a non-blocking pipe as on any other");
    REQUIRE_PYTHON();
    std::string input(3000, '\n');
    run_result whole = run_program(name, input);
    ASSERT_EQ(whole.out.size(), 6000u);
    run_result r = run_helper("nonblocking-out", input);
    EXPECT_FALSE(r.timed_out);
    if (r.status == 0) {
        // The pipe took everything (its size could not be cut down).
        EXPECT_EQ(r.out, whole.out);
        EXPECT_EQ(r.err, whole.err);
    } else {
        // What the pipe refused is reported; what it took is whole requests.
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, error_report(name, "write", "Resource temporarily unavailable"));
        EXPECT_LT(r.out.size(), whole.out.size());
        EXPECT_EQ(r.out.size() % 1024, 0u);
        EXPECT_EQ(r.out, whole.out.substr(0, r.out.size()));
    }
}

TEST_P(slow_streams, a_nonblocking_empty_input_is_a_read_error) {
    SKIP_ON_WINDOWS("Wine's ReadFile waits for data on a non-blocking pipe as on any other");
    REQUIRE_PYTHON();
    // The programs do not wait for data: a read that would block ends the
    // input, after what was read before, and is reported.
    const std::string reason = "Resource temporarily unavailable";
    run_result r = run_helper("nonblocking-in", "");
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, error_report(name, "read", reason));
    EXPECT_EQ(r.status, 2);

    std::string input = sample_input(name);
    run_result whole = run_program(name, input);
    r = run_helper("nonblocking-in", input);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(hex(r.out), hex(whole.out));
    EXPECT_EQ(r.err, error_report(name, "read", reason));
    EXPECT_EQ(r.status, 2);
}

INSTANTIATE_TEST_SUITE_P(filters, slow_streams, testing::ValuesIn(built_programs()));

using huge_input = each_program;

// 64 MiB of bytes that every program copies: the input limit stops the run
// after the 3001st byte, and nothing near the rest is read.
TEST_P(huge_input, stops_at_the_input_limit_after_a_few_kilobytes) {
    // From a file: where the file's offset stands afterwards shows how much
    // was read.
    run_result r = run_script(name, R"(head -c 67108864 /dev/zero >"$DIR/big"
{ $PROG; status=$?; grep '^pos:' /proc/self/fdinfo/0 >"$DIR/trace"; exit $status; } <"$DIR/big")",
                              "", 60);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.out, std::string(3000, '\0'));
    EXPECT_EQ(r.err, banner(name));
    EXPECT_EQ(r.status, 3);
    ASSERT_EQ(r.trace.rfind("pos:", 0), 0u) << r.trace;
    long read = std::stol(r.trace.substr(4));
    EXPECT_GT(read, 3000);
    EXPECT_LE(read, 4096);

    // From a pipe whose writer has far more to give: the program does not
    // wait for it.
    r = run_script(name, "head -c 67108864 /dev/zero | tr '\\0' a | $PROG", "", 60);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.out, std::string(3000, 'a'));
    EXPECT_EQ(r.err, banner(name));
    EXPECT_EQ(r.status, 3);
}

INSTANTIATE_TEST_SUITE_P(filters, huge_input, testing::ValuesIn(built_programs()));

}  // namespace
