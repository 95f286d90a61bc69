// TREVOLK as its users see it: 7-bit JIS in, Shift-JIS out. Bytes are given
// in hexadecimal; every 0A that the program writes reaches standard output as
// 0D 0A, and the input goes through the stream rules (a CR is dropped, 0x1A
// ends the input) before the machine sees it.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "run_program.h"

namespace {

struct jis_case {
    const char* input;
    const char* output;
};

void expect_cases(const char* group, const jis_case* begin, const jis_case* end) {
    for (const jis_case* c = begin; c != end; ++c) {
        run_result r = run_program("TREVOLK", bytes(c->input));
        EXPECT_EQ(hex(r.out), c->output) << group << ": input " << c->input;
        EXPECT_EQ(r.err, banner("TREVOLK")) << group << ": input " << c->input;
        EXPECT_EQ(r.status, 0) << group << ": input " << c->input;
    }
}

#define EXPECT_CASES(table) expect_cases(#table, std::begin(table), std::end(table))

TEST(trevolk, consumes_the_three_designations) {
    const jis_case DESIGNATIONS[] = {
        {"", ""},
        {"1B 24 42 21 21 1B 28 42", "81 40"},  // ideographic space
        {"41 1B 24 42 30 21 24 22 1B 28 42 42 0A", "41 88 9F 82 A0 42 0D 0A"},
        {"1B 28 4A 78", "78"},
        {"1B 24 42 30 21 1B 28 4A 5C", "88 9F 5C"},
        {"1B 24 42 1B 28 4A", ""},
        {"1B 24 42 1B 28 42", ""},
        {"61 1B 28 42 62", "61 62"},                    // ESC ( B in one-byte mode
        {"1B 28 42 1B 24 42 1B 24 42 30 21", "88 9F"},  // repeated designations
        {"1B 28 4A 1B 24 42 46 7C 4B 5C 1B 28 42", "93 FA 96 7B"},
        {"24 42 28 4A 42 24", "24 42 28 4A 42 24"},  // '$', 'B', '(' and 'J' as text
        // The mode holds across line ends, in both directions.
        {"1B 24 42 30 21 1B 28 42 0A 41 0A 1B 24 42 24 22 1B 28 42 0A",
         "88 9F 0D 0A 41 0D 0A 82 A0 0D 0A"},
        // A CR inside a sequence never reaches the machine.
        {"1B 0D 24 0D 42 30 21 1B 28 0D 42 41", "88 9F 41"},
    };
    EXPECT_CASES(DESIGNATIONS);
}

TEST(trevolk, writes_unrecognised_sequences_out_as_they_came) {
    const jis_case FROM_ONE_BYTE_MODE[] = {
        // ESC and a byte other than '$' or '(': back to one-byte mode.
        {"1B 78", "1B 78"},
        {"1B 42 61", "1B 42 61"},
        {"1B 4A 61", "1B 4A 61"},
        {"1B 0A 41", "1B 0D 0A 41"},
        {"1B A4 A2", "1B A4 A2"},
        {"1B 1B 24 42 30 21", "1B 1B 24 42 30 21"},  // the second ESC begins nothing
        // ESC $ and a byte other than 'B': back to one-byte mode.
        {"1B 24 40 30 21", "1B 24 40 30 21"},
        {"1B 24 28 44", "1B 24 28 44"},
        {"1B 24 41 30 21", "1B 24 41 30 21"},
        {"1B 24 24 41", "1B 24 24 41"},
        {"1B 24 4A 41", "1B 24 4A 41"},
        {"1B 24 A4 A2", "1B 24 A4 A2"},
        {"1B 24 1B 24 42", "1B 24 1B 24 42"},
        // ESC ( and a byte other than 'B' or 'J': on in two-byte mode.
        {"1B 28 49 31 32", "1B 28 49 89 51"},
        {"1B 28 49 31 32 1B 28 42 41", "1B 28 49 89 51 41"},
        {"1B 28 28 41 42", "1B 28 28 91 61"},
        {"1B 28 24 42 30", "1B 28 24 91 AE"},
        {"1B 28 A4 41 42", "1B 28 A4 91 61"},
        {"1B 28 1B 24 42", "1B 28 1B 82 C0"},
    };
    EXPECT_CASES(FROM_ONE_BYTE_MODE);

    const jis_case FROM_TWO_BYTE_MODE[] = {
        {"1B 24 42 1B 78 30 21", "1B 78 30 21"},
        {"1B 24 42 1B 1B 30 21", "1B 1B 30 21"},
        {"1B 24 42 1B 24 78 30 21", "1B 24 78 30 21"},
        {"1B 24 42 1B 24 1B 30 21", "1B 24 1B 30 21"},
        {"1B 24 42 1B 28 49 31 32", "1B 28 49 89 51"},
        {"1B 24 42 1B 28 1B 30 21", "1B 28 1B 88 9F"},
    };
    EXPECT_CASES(FROM_TWO_BYTE_MODE);
}

TEST(trevolk, writes_a_sequence_the_input_ends_in_as_it_came) {
    const jis_case CUT_BY_THE_END[] = {
        {"61 1B", "61 1B"},
        {"61 1B 24", "61 1B 24"},
        {"61 1B 28", "61 1B 28"},
        {"1B", "1B"},
        {"1B 24 42 30 21 1B", "88 9F 1B"},
        {"1B 24 42 1B 24", "1B 24"},
        {"1B 24 42 1B 28", "1B 28"},
        {"1B 24 42", ""},             // a complete designation holds nothing
        {"61 1B 1A 24 42", "61 1B"},  // 0x1A ends the input like its end
        {"61 1B 24 1A 42", "61 1B 24"},
        {"61 1B 28 0D", "61 1B 28"},
    };
    EXPECT_CASES(CUT_BY_THE_END);
}

TEST(trevolk, takes_any_byte_into_a_pair) {
    const jis_case PAIRS[] = {
        // A line feed begins a pair (0x0A24) and every later pair is one byte off.
        {"1B 24 42 30 21 0A 30 21 1B 28 42", "88 9F 75 AE 81 3A 84 C0"},
        {"1B 24 42 30 0A", "88 88"},                 // a line feed as second byte
        {"1B 24 42 30 0D 0A 30 21", "88 88 88 9F"},  // a CR LF line end: LF alone
        // 'B', 'J' and '(' begin pairs in two-byte mode like any other byte.
        {"1B 24 42 42 21", "91 9F"},
        {"1B 24 42 4A 21", "95 9F"},
        {"1B 24 42 28 21", "84 9F"},
        // An ESC where the second byte of a pair stands is taken into it.
        {"1B 24 42 30 1B 28 42", "88 99 84 C0"},
        // Top bit set in two-byte mode: the same arithmetic.
        {"1B 24 42 B0 A1", "09 1F"},
        {"1B 24 42 30 A1 A4 A2", "89 1F 03 20"},
        // Pairs whose lead byte comes out as 0A (written as 0D 0A) or as 1A.
        {"1B 24 42 B3 21 D3 21", "0D 0A 40 1A 40"},
        // Top bit set in one-byte mode: copied, so Shift-JIS passes through.
        {"82 A0 FF 00", "82 A0 FF 00"},
        {"B0 A1 9B C2 CA A4", "B0 A1 9B C2 CA A4"},
    };
    EXPECT_CASES(PAIRS);
}

TEST(trevolk, writes_nothing_for_a_pair_the_input_ends_in) {
    const jis_case CUT_PAIRS[] = {
        {"1B 24 42 30", ""},
        {"1B 24 42 24 22 0A 24 24", "82 A0 75 A2"},
        {"1B 24 42 30 1A 21", ""},     // cut by 0x1A
        {"1B 24 42 30 1A 41 42", ""},  // and nothing after it makes a pair
        {"1B 24 42 30 21 24 1A 22", "88 9F"},
        {"1B 24 42 30 0D", ""},
        {"1B 28 49 31", "1B 28 49"},
    };
    EXPECT_CASES(CUT_PAIRS);
}

// The limit counts the bytes that the loop reads: ESC, '$', '(' and the first
// byte of each pair, but not the second byte, which the pair reads itself.
TEST(trevolk, counts_only_the_first_byte_of_each_pair_against_the_limit) {
    const std::string designate = bytes("1B 24 42");
    std::string pairs;
    for (int i = 0; i < 2998; ++i) pairs += bytes("30 21");
    std::string converted;
    for (int i = 0; i < 2998; ++i) converted += bytes("88 9F");

    struct limit_case {
        const char* name;
        std::string input;
        std::string output;
        int status;
    };
    const limit_case cases[] = {
        {"2996 letters, a pair and one more byte",
         std::string(2996, 'x') + bytes("1B 24 42 30 21 78"),
         std::string(2996, 'x') + bytes("88 9F"), 3},
        {"2997 letters and a pair", std::string(2997, 'x') + bytes("1B 24 42 30 21"),
         std::string(2997, 'x'), 3},
        {"2998 pairs", designate + pairs, converted.substr(0, 2 * 2997), 3},
        {"2997 pairs", designate + pairs.substr(0, 2 * 2997), converted.substr(0, 2 * 2997), 0},
        {"2997 pairs and a designation", designate + pairs.substr(0, 2 * 2997) + bytes("1B 28 42"),
         converted.substr(0, 2 * 2997), 3},
        {"2997 letters and a designation", std::string(2997, 'x') + designate,
         std::string(2997, 'x'), 0},
    };
    for (const limit_case& c : cases) {
        run_result r = run_program("TREVOLK", c.input);
        EXPECT_EQ(r.out, c.output) << c.name;
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_EQ(r.err, banner("TREVOLK")) << c.name;
    }
}

// What a sequence holds when the limit cuts the input is not written: the
// input did not end there.
TEST(trevolk, writes_no_held_sequence_when_the_limit_cuts_the_input) {
    struct held_case {
        size_t letters;
        const char* tail;
        const char* held;  // written when the input ends after the tail's last held byte
    };
    const held_case cases[] = {
        {2999, "1B", "1B"},
        {2998, "1B 24", "1B 24"},
        {2998, "1B 28", "1B 28"},
    };
    for (const held_case& c : cases) {
        const std::string letters(c.letters, 'x');
        run_result r = run_program("TREVOLK", letters + bytes(c.tail) + "y");
        EXPECT_EQ(r.out, letters) << c.tail;
        EXPECT_EQ(r.status, 3) << c.tail;
        r = run_program("TREVOLK", letters + bytes(c.tail));
        EXPECT_EQ(r.out, letters + bytes(c.held)) << c.tail;
        EXPECT_EQ(r.status, 0) << c.tail;
    }
}

}  // namespace
