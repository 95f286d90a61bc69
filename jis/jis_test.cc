// TREVOLK as its users see it: 7-bit JIS in, Shift-JIS out. Bytes are given
// in hexadecimal; every 0A that the program writes reaches standard output as
// 0D 0A, and the input goes through the stream rules (a CR is dropped, 0x1A
// ends the input) before the machine sees it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jis_model.h"
#include "run_program.h"

namespace {

const program_entry TREVOLK(
    "TREVOLK", "TREVOLK  Sample  max 3 kilo byte \n",
    "plain \x1b$B\x30\x21\x24\x22\x46\x7c\x1b(B ascii \x1b(Jroman\x1bx\x1b$@\r\n", jis_model::run);

TEST(trevolk, consumes_the_three_designations) {
    const std::vector<io_case> DESIGNATIONS = {
        {""_hex, ""_hex},
        {"1B 24 42 21 21 1B 28 42"_hex, "81 40"_hex},  // ideographic space
        {"41 1B 24 42 30 21 24 22 1B 28 42 42 0A"_hex, "41 88 9F 82 A0 42 0D 0A"_hex},
        {"1B 28 4A 78"_hex, "78"_hex},
        {"1B 24 42 30 21 1B 28 4A 5C"_hex, "88 9F 5C"_hex},
        {"1B 24 42 1B 28 4A"_hex, ""_hex},
        {"1B 24 42 1B 28 42"_hex, ""_hex},
        {"61 1B 28 42 62"_hex, "61 62"_hex},                    // ESC ( B in one-byte mode
        {"1B 28 42 1B 24 42 1B 24 42 30 21"_hex, "88 9F"_hex},  // repeated designations
        {"1B 28 4A 1B 24 42 46 7C 4B 5C 1B 28 42"_hex, "93 FA 96 7B"_hex},
        {"24 42 28 4A 42 24"_hex, "24 42 28 4A 42 24"_hex},  // '$', 'B', '(' and 'J' as text
        // The mode holds across line ends, in both directions.
        {"1B 24 42 30 21 1B 28 42 0A 41 0A 1B 24 42 24 22 1B 28 42 0A"_hex,
         "88 9F 0D 0A 41 0D 0A 82 A0 0D 0A"_hex},
        // A CR inside a sequence never reaches the machine.
        {"1B 0D 24 0D 42 30 21 1B 28 0D 42 41"_hex, "88 9F 41"_hex},
    };
    expect_filter("TREVOLK", DESIGNATIONS);
}

TEST(trevolk, writes_unrecognised_sequences_out_as_they_came) {
    const std::vector<io_case> FROM_ONE_BYTE_MODE = {
        // ESC and a byte other than '$' or '(': back to one-byte mode.
        {"1B 78"_hex, "1B 78"_hex},
        {"1B 42 61"_hex, "1B 42 61"_hex},
        {"1B 4A 61"_hex, "1B 4A 61"_hex},
        {"1B 0A 41"_hex, "1B 0D 0A 41"_hex},
        {"1B A4 A2"_hex, "1B A4 A2"_hex},
        {"1B 1B 24 42 30 21"_hex, "1B 1B 24 42 30 21"_hex},  // the second ESC begins nothing
        // ESC $ and a byte other than 'B': back to one-byte mode.
        {"1B 24 40 30 21"_hex, "1B 24 40 30 21"_hex},
        {"1B 24 28 44"_hex, "1B 24 28 44"_hex},
        {"1B 24 41 30 21"_hex, "1B 24 41 30 21"_hex},
        {"1B 24 24 41"_hex, "1B 24 24 41"_hex},
        {"1B 24 4A 41"_hex, "1B 24 4A 41"_hex},
        {"1B 24 62 30 21"_hex, "1B 24 62 30 21"_hex},  // 'b' is not 'B'
        {"1B 24 C2 30 21"_hex, "1B 24 C2 30 21"_hex},  // nor is 'B' with the top bit set
        {"1B 24 A4 A2"_hex, "1B 24 A4 A2"_hex},
        {"1B 24 1B 24 42"_hex, "1B 24 1B 24 42"_hex},
        // ESC ( and a byte other than 'B' or 'J': on in two-byte mode.
        {"1B 28 49 31 32"_hex, "1B 28 49 89 51"_hex},
        {"1B 28 49 31 32 1B 28 42 41"_hex, "1B 28 49 89 51 41"_hex},
        {"1B 28 28 41 42"_hex, "1B 28 28 91 61"_hex},
        {"1B 28 24 42 30"_hex, "1B 28 24 91 AE"_hex},
        {"1B 28 A4 41 42"_hex, "1B 28 A4 91 61"_hex},
        {"1B 28 62 41 42"_hex, "1B 28 62 91 61"_hex},  // 'b' and 'j' are not 'B' and 'J'
        {"1B 28 6A 41 42"_hex, "1B 28 6A 91 61"_hex},
        {"1B 28 CA 41 42"_hex, "1B 28 CA 91 61"_hex},
        {"9B 24 42 30 21"_hex, "9B 24 42 30 21"_hex},  // ESC with the top bit set begins nothing
        {"1B A8 4A 30 21"_hex, "1B A8 4A 30 21"_hex},  // nor does ESC and '(' with it
        {"1B 28 1B 24 42"_hex, "1B 28 1B 82 C0"_hex},
    };
    expect_filter("TREVOLK", FROM_ONE_BYTE_MODE);

    const std::vector<io_case> FROM_TWO_BYTE_MODE = {
        {"1B 24 42 1B 78 30 21"_hex, "1B 78 30 21"_hex},
        {"1B 24 42 1B 1B 30 21"_hex, "1B 1B 30 21"_hex},
        {"1B 24 42 1B 24 78 30 21"_hex, "1B 24 78 30 21"_hex},
        {"1B 24 42 1B 24 1B 30 21"_hex, "1B 24 1B 30 21"_hex},
        {"1B 24 42 1B 28 49 31 32"_hex, "1B 28 49 89 51"_hex},
        {"1B 24 42 1B 28 1B 30 21"_hex, "1B 28 1B 88 9F"_hex},
    };
    expect_filter("TREVOLK", FROM_TWO_BYTE_MODE);
}

TEST(trevolk, writes_a_sequence_the_input_ends_in_as_it_came) {
    const std::vector<io_case> CUT_BY_THE_END = {
        {"61 1B"_hex, "61 1B"_hex},
        {"61 1B 24"_hex, "61 1B 24"_hex},
        {"61 1B 28"_hex, "61 1B 28"_hex},
        {"1B"_hex, "1B"_hex},
        {"1B 24 42 30 21 1B"_hex, "88 9F 1B"_hex},
        {"1B 24 42 1B 24"_hex, "1B 24"_hex},
        {"1B 24 42 1B 28"_hex, "1B 28"_hex},
        {"1B 24 42"_hex, ""_hex},             // a complete designation holds nothing
        {"61 1B 1A 24 42"_hex, "61 1B"_hex},  // 0x1A ends the input like its end
        {"61 1B 24 1A 42"_hex, "61 1B 24"_hex},
        {"61 1B 28 0D"_hex, "61 1B 28"_hex},
    };
    expect_filter("TREVOLK", CUT_BY_THE_END);
}

TEST(trevolk, takes_any_byte_into_a_pair) {
    const std::vector<io_case> PAIRS = {
        // A line feed begins a pair (0x0A24) and every later pair is one byte off.
        {"1B 24 42 30 21 0A 30 21 1B 28 42"_hex, "88 9F 75 AE 81 3A 84 C0"_hex},
        {"1B 24 42 30 0A"_hex, "88 88"_hex},                 // a line feed as second byte
        {"1B 24 42 30 0D 0A 30 21"_hex, "88 88 88 9F"_hex},  // a CR LF line end: LF alone
        // 'B', 'J' and '(' begin pairs in two-byte mode like any other byte.
        {"1B 24 42 42 21"_hex, "91 9F"_hex},
        {"1B 24 42 4A 21"_hex, "95 9F"_hex},
        {"1B 24 42 28 21"_hex, "84 9F"_hex},
        // An ESC where the second byte of a pair stands is taken into it.
        {"1B 24 42 30 1B 28 42"_hex, "88 99 84 C0"_hex},
        // Top bit set in two-byte mode: the same arithmetic.
        {"1B 24 42 B0 A1"_hex, "09 1F"_hex},
        {"1B 24 42 30 A1 A4 A2"_hex, "89 1F 03 20"_hex},
        // Codes with a byte that comes out as 0A, written as 0D 0A: the lead
        // byte, or the trail byte (0x21EA gives 81 0A), and a 1A lead byte.
        {"1B 24 42 B3 21 D3 21"_hex, "0D 0A 40 1A 40"_hex},
        {"1B 24 42 21 EA 1B 28 42 0A"_hex, "81 0D 0A 0D 0A"_hex},
        // Top bit set in one-byte mode: copied, so Shift-JIS passes through.
        {"82 A0 FF 00"_hex, "82 A0 FF 00"_hex},
        {"B0 A1 9B C2 CA A4"_hex, "B0 A1 9B C2 CA A4"_hex},
    };
    expect_filter("TREVOLK", PAIRS);
}

TEST(trevolk, writes_nothing_for_a_pair_the_input_ends_in) {
    const std::vector<io_case> CUT_PAIRS = {
        {"1B 24 42 30"_hex, ""_hex},
        {"1B 24 42 24 22 0A 24 24"_hex, "82 A0 75 A2"_hex},
        {"1B 24 42 30 1A 21"_hex, ""_hex},     // cut by 0x1A
        {"1B 24 42 30 1A 41 42"_hex, ""_hex},  // and nothing after it makes a pair
        {"1B 24 42 30 21 24 1A 22"_hex, "88 9F"_hex},
        {"1B 24 42 30 0D"_hex, ""_hex},
        {"1B 28 49 31"_hex, "1B 28 49"_hex},
    };
    expect_filter("TREVOLK", CUT_PAIRS);
}

// The limit counts the bytes that the loop reads: ESC, '$', '(' and the first
// byte of each pair, but not the second byte, which the pair reads itself.
TEST(trevolk, counts_only_the_first_byte_of_each_pair_against_the_limit) {
    const std::string designate = "1B 24 42"_hex;
    std::string pairs;
    for (int i = 0; i < 2998; ++i) pairs += "30 21"_hex;
    std::string converted;
    for (int i = 0; i < 2998; ++i) converted += "88 9F"_hex;
    const std::string x_2996(2996, 'x');
    const std::string x_2997(2997, 'x');
    const std::string pairs_2997 = pairs.substr(0, 2 * 2997);
    const std::string converted_2997 = converted.substr(0, 2 * 2997);

    const std::vector<io_case> cases = {
        {x_2996 + "1B 24 42 30 21 78"_hex, x_2996 + "88 9F"_hex, 3,
         "2996 letters, a pair and one more byte"},
        {x_2997 + "1B 24 42 30 21"_hex, x_2997, 3, "2997 letters and a pair"},
        {designate + pairs, converted_2997, 3, "2998 pairs"},
        {designate + pairs_2997, converted_2997, 0, "2997 pairs"},
        {designate + pairs_2997 + "1B 28 42"_hex, converted_2997, 3,
         "2997 pairs and a designation"},
        {x_2997 + designate, x_2997, 0, "2997 letters and a designation"},
    };
    expect_filter("TREVOLK", cases);
}

// What a sequence holds when the limit cuts the input is not written: the
// input did not end there.
TEST(trevolk, writes_no_held_sequence_when_the_limit_cuts_the_input) {
    const std::string x_2998(2998, 'x');
    const std::string x_2999(2999, 'x');
    const std::vector<io_case> cases = {
        {x_2999 + "1B"_hex + "y", x_2999, 3, "2999 letters, ESC and a letter"},
        {x_2999 + "1B"_hex, x_2999 + "1B"_hex, 0, "2999 letters and ESC"},
        {x_2998 + "1B 24"_hex + "y", x_2998, 3, "2998 letters, ESC $ and a letter"},
        {x_2998 + "1B 24"_hex, x_2998 + "1B 24"_hex, 0, "2998 letters and ESC $"},
        {x_2998 + "1B 28"_hex + "y", x_2998, 3, "2998 letters, ESC ( and a letter"},
        {x_2998 + "1B 28"_hex, x_2998 + "1B 28"_hex, 0, "2998 letters and ESC ("},
    };
    expect_filter("TREVOLK", cases);
}

// A 0x1A read as the second byte of a pair ends the input for good. Here it
// is the last byte of the first 1024-byte request: the bytes after it, which
// a second request would give, are never delivered, and the pair it cut is
// not written.
TEST(trevolk, ends_the_input_for_good_at_a_0x1a_in_a_pair) {
    std::string pairs;
    std::string converted;
    for (int i = 0; i < 509; ++i) {
        pairs += "30 21"_hex;
        converted += "88 9F"_hex;
    }
    const std::string input = "a\x1b$B" + pairs + "\x30\x1a" + "AB";
    ASSERT_EQ(input.find('\x1a'), 1023u);
    expect_filter("TREVOLK", {{input, "a" + converted, 0, "509 pairs and one cut by 0x1A"}});
}

// Against glibc's iconv on real Japanese text: peer_text.txt (UTF-8)
// encoded by iconv, converted by TREVOLK and by iconv, must give the same
// Shift-JIS bytes (ours with each line feed as CR LF).
TEST(trevolk, agrees_with_iconv_on_iso_2022_jp_text) {
    REQUIRE_ICONV("ISO-2022-JP");
    REQUIRE_ICONV("SHIFT_JIS");
    const std::string utf8 = read_file(FILTER_PROGRAM_FOLDER "/peer_text.txt");
    ASSERT_FALSE(utf8.empty());
    const std::string jis = iconv("UTF-8", "ISO-2022-JP", utf8);
    ASSERT_FALSE(jis.empty()) << "iconv cannot encode the text as ISO-2022-JP";
    // The text has two-byte runs, and each line is back in ASCII before its
    // line feed, so that no line feed falls into two-byte text.
    ASSERT_NE(jis.find("\x1b$B"), std::string::npos);
    for (size_t at = jis.find('\n'); at != std::string::npos; at = jis.find('\n', at + 1)) {
        size_t esc = jis.rfind('\x1b', at);
        ASSERT_TRUE(esc == std::string::npos || jis.compare(esc, 3, "\x1b(B") == 0)
            << "line feed at " << at << " in two-byte text";
    }
    const std::string expected = iconv("ISO-2022-JP", "SHIFT_JIS", jis);
    ASSERT_FALSE(expected.empty()) << "iconv cannot convert its own ISO-2022-JP text to SHIFT_JIS";

    ASSERT_EQ(hex(expected.substr(0, 6)), "90 7D 8F 91 8A D9");  // 図書館
    expect_filter("TREVOLK", {{jis, as_written(expected), 0, "the text in ISO-2022-JP"}});
}

// The sample that the pages and the install tests use, against iconv on
// its text in UTF-8 beside it.
TEST(trevolk, agrees_with_iconv_on_its_sample) {
    REQUIRE_ICONV("SHIFT_JIS");
    const std::string expected =
        iconv("UTF-8", "SHIFT_JIS", read_file(FILTER_PROGRAM_FOLDER "/examples/weather.txt"));
    ASSERT_FALSE(expected.empty()) << "iconv cannot convert examples/weather.txt to SHIFT_JIS";
    expect_filter("TREVOLK", {{read_file(FILTER_PROGRAM_FOLDER "/examples/weather.jis"),
                               as_written(expected), 0, "examples/weather.jis"}});
}

// Over input of any length, as zentai runs TREVOLK's rules. What the
// machine holds when a long input ends is written as at the end of a short
// one.
TEST(trevolk, zentai_writes_what_the_machine_holds_at_the_end_of_a_long_input) {
    const std::string text(5000, 'a');
    const std::string out(5000, 'a');
    expect_zentai("TREVOLK",
                  {
                      {text + "\x1b", out + "\x1b", 0, "ESC"},
                      {text + "\x1b$", out + "\x1b$", 0, "ESC $"},
                      {text + "\x1b(", out + "\x1b(", 0, "ESC ("},
                      {text + "\x1b$B0!0", out + "\x88\x9f", 0, "a cut pair"},
                      {text + "\x1b$B0!0\x1a", out + "\x88\x9f", 0, "a pair cut by 0x1A"},
                  });
}

TEST(trevolk, zentai_converts_python_s_iso_2022_jp_test_text_many_times_over) {
    REQUIRE_PYTHON_TEXTS();
    expect_zentai_on_python_text("TREVOLK", "iso2022_jp");
}

TEST(trevolk, zentai_converts_a_two_byte_run_longer_than_the_limit) {
    REQUIRE_PYTHON_TEXTS();
    // 2000 kanji in one two-byte run: 4000 bytes between the escapes.
    std::string pairs;
    for (int i = 0; i < 2000; ++i) {
        pairs += static_cast<char>(0x30 + i % 0x1F);  // rows with every cell
        pairs += static_cast<char>(0x21 + i % 0x5E);
    }
    const std::string jis = "start \x1b$B" + pairs + "\x1b(B end\n";
    const std::string expected = python_sjis("iso2022_jp", jis);
    ASSERT_EQ(expected.size(), 4000u + 11u);
    expect_zentai("TREVOLK", {{jis, as_written(expected), 0, "a two-byte run of 4000 bytes"}});
}

// A byte that needs a rule at every place of a run, in one-byte text and in
// two-byte text (pairs whose code holds an LF among them): zentai's runs
// stop just before it and the machine takes it.
TEST(trevolk, zentai_takes_each_byte_of_a_rule_wherever_it_falls_in_a_run) {
    expect_zentai_at_run_edges("TREVOLK", "", "ab",
                               {"\x1b", "\r", "\n", "\x1b$B\x30\x21\x1b(B", "\x1b("});
    expect_zentai_at_run_edges("TREVOLK", "\x1b$B", "\x30\x21",
                               {"\x1b(B", "\x21\xea", "\xb3\x21", "\r", "\x0a\x0a", "\x1b"});
}

}  // namespace
