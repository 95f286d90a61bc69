// What all three programs share, seen from outside: the text rules of the
// streams, the banner, the input limit, the exit status and the buffering.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "run_program.h"

namespace {

struct copy_case {
    const char* input;
    const char* output;
};

// Bytes that every program copies, so that only the stream rules act on them.
const copy_case STREAM_CASES[] = {
    {"", ""},
    {"41 0D 0A 42", "41 0D 0A 42"},  // CR LF stays CR LF
    {"41 0A 42", "41 0D 0A 42"},     // a bare LF goes out as CR LF
    {"41 0D 42", "41 42"},           // a lone CR is dropped
    {"41 0D 0D 0D 0A", "41 0D 0A"},  // so are several
    {"0D", ""},
    {"0A 0A", "0D 0A 0D 0A"},
    {"41 42 1A 43 44", "41 42"},  // 0x1A ends the input
    {"1A 41 0A", ""},
    {"41 0A 1A 0A", "41 0D 0A"},
    {"00 41 00", "00 41 00"},  // 0x00 is an ordinary byte
    {"7F 20 7E", "7F 20 7E"},
};

class every_program : public testing::TestWithParam<const char*> {};

TEST_P(every_program, applies_the_text_rules_of_the_streams) {
    for (const copy_case& c : STREAM_CASES) {
        run_result r = run_program(GetParam(), bytes(c.input));
        EXPECT_EQ(hex(r.out), c.output) << "input " << c.input;
        EXPECT_EQ(r.err, banner(GetParam())) << "input " << c.input;
        EXPECT_EQ(r.status, 0) << "input " << c.input;
    }
}

TEST_P(every_program, processes_3000_counted_bytes_and_says_when_the_limit_cut_the_input) {
    struct limit_case {
        size_t letters;
        size_t copied;
        int status;
    };
    const limit_case cases[] = {
        {2999, 2999, 0}, {3000, 3000, 0}, {3001, 3000, 3}, {10000, 3000, 3}};
    for (const limit_case& c : cases) {
        run_result r = run_program(GetParam(), std::string(c.letters, 'x'));
        EXPECT_EQ(r.out, std::string(c.copied, 'x')) << c.letters << " letters";
        EXPECT_EQ(r.status, c.status) << c.letters << " letters";
        EXPECT_EQ(r.err, banner(GetParam()));
    }
    // Neither a CR nor the 0x1A that ends the input is counted.
    run_result r = run_program(GetParam(), std::string(3000, 'x') + "\r\r\x1a" + "y");
    EXPECT_EQ(r.out, std::string(3000, 'x'));
    EXPECT_EQ(r.status, 0);
    r = run_program(GetParam(), std::string(1500, 'x') + std::string(3000, '\r') +
                                    std::string(1500, 'y') + "z");
    EXPECT_EQ(r.out, std::string(1500, 'x') + std::string(1500, 'y'));
    EXPECT_EQ(r.status, 3);
}

TEST_P(every_program, takes_arguments_as_the_program_reads_them) {
    run_result r = run_program(GetParam(), "abc", {"-x", "y"});
    if (std::string(GetParam()) == "BALDORN") {
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.status, 1);
    } else {
        EXPECT_EQ(r.out, "abc");
        EXPECT_EQ(r.err, banner(GetParam()));
        EXPECT_EQ(r.status, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(filters, every_program, testing::ValuesIn(PROGRAMS));

// A 0x1A read by a converter as the second byte of a character ends the
// input for good. Here it is the last byte of the first 1024-byte request:
// the bytes after it, which a second request would give, are never
// delivered, and the character it cut is not written.
TEST(second_reads, end_the_input_for_good_at_a_0x1a) {
    struct cut_case {
        const char* program;
        std::string input;
        std::string output;
    };
    std::string pairs;
    std::string converted;
    for (int i = 0; i < 509; ++i) {
        pairs += "\x30\x21";
        converted += "\x88\x9f";
    }
    const cut_case cases[] = {
        {"BALDORN", std::string(1022, 'a') + "\xa4\x1a" + "AB", std::string(1022, 'a')},
        {"TREVOLK", "a\x1b$B" + pairs + "\x30\x1a" + "AB", "a" + converted},
    };
    for (const cut_case& c : cases) {
        ASSERT_EQ(c.input.find('\x1a'), 1023u);
        run_result r = run_program(c.program, c.input);
        EXPECT_TRUE(r.out == c.output)
            << c.program << ": " << r.out.size() << " bytes out, " << c.output.size()
            << " expected, ending in "
            << hex(r.out.substr(r.out.size() - std::min<size_t>(r.out.size(), 4)));
        EXPECT_EQ(r.status, 0) << c.program;
    }
}

}  // namespace
