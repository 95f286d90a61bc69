// What all three programs share, seen from outside: the text rules of the
// streams, the banner, the input limit, the exit status and the buffering.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_program.h"

namespace {

// Bytes that every program copies, so that only the stream rules act on them.
const std::vector<io_case> STREAM_CASES = {
    {""_hex, ""_hex},
    {"41 0D 0A 42"_hex, "41 0D 0A 42"_hex},  // CR LF stays CR LF
    {"41 0A 42"_hex, "41 0D 0A 42"_hex},     // a bare LF goes out as CR LF
    {"41 0D 42"_hex, "41 42"_hex},           // a lone CR is dropped
    {"41 0D 0D 0D 0A"_hex, "41 0D 0A"_hex},  // so are several
    {"0D"_hex, ""_hex},
    {"0A 0A"_hex, "0D 0A 0D 0A"_hex},
    {"41 42 1A 43 44"_hex, "41 42"_hex},  // 0x1A ends the input
    {"1A 41 0A"_hex, ""_hex},
    {"41 0A 1A 0A"_hex, "41 0D 0A"_hex},
    {"00 41 00"_hex, "00 41 00"_hex},  // 0x00 is an ordinary byte
    {"7F 20 7E"_hex, "7F 20 7E"_hex},
};

const std::string X_1500(1500, 'x');
const std::string X_3000(3000, 'x');

// The loop counts what it reads; neither a CR nor the 0x1A that ends the
// input is counted.
const std::vector<io_case> LIMIT_CASES = {
    {std::string(2999, 'x'), std::string(2999, 'x'), 0, "2999 letters"},
    {X_3000, X_3000, 0, "3000 letters"},
    {X_3000 + "x", X_3000, 3, "3001 letters"},
    {std::string(10000, 'x'), X_3000, 3, "10000 letters"},
    {X_3000 + "\r\r\x1a" + "y", X_3000, 0, "3000 letters, CRs and 0x1A"},
    {X_1500 + std::string(3000, '\r') + std::string(1500, 'y') + "z",
     X_1500 + std::string(1500, 'y'), 3, "3001 letters among 3000 CRs"},
};

using every_program = each_program;

TEST_P(every_program, applies_the_text_rules_of_the_streams) { expect_filter(name, STREAM_CASES); }

TEST_P(every_program, processes_3000_counted_bytes_and_says_when_the_limit_cut_the_input) {
    expect_filter(name, LIMIT_CASES);
}

TEST_P(every_program, takes_arguments_as_the_program_reads_them) {
    run_result r = run_program(name, "abc", {"-x", "y"});
    if (answers_arguments_with_usage(name)) {
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.status, 1);
    } else {
        EXPECT_EQ(r.out, "abc");
        EXPECT_EQ(r.err, banner(name));
        EXPECT_EQ(r.status, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(filters, every_program, testing::ValuesIn(built_programs()));

// A new program needs its test file, which enters it with its banner.
TEST(programs, each_one_built_is_entered_by_its_test_file) {
    for (const std::string& name : built_programs()) {
        EXPECT_NE(banner(name), "") << name;
    }
}

}  // namespace
