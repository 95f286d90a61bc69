// BALDORN as its users see it: EUC-JP in, Shift-JIS out. Bytes are given in
// hexadecimal; every 0A that the program writes reaches standard output as
// 0D 0A, and the input goes through the stream rules (a CR is dropped, 0x1A
// ends the input) before the converter sees it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "euc_model.h"
#include "run_program.h"

namespace {

const program_entry BALDORN("BALDORN", "BALDORN  Sample  max 3 kilo byte \n",
                            "\xc6\xfc\xcb\xdc\xb8\xec \x8e\xb1\x8e\xb2 \x8f\xb0\xa1 text\r\n",
                            euc_model::run);

const std::string USAGE = as_written("BALDORN  < in-file > out-file [CR}\n");

const std::vector<io_case> EUC_CASES = {
    {""_hex, ""_hex},
    {"41"_hex, "41"_hex},
    {"A1 A1"_hex, "81 40"_hex},  // ideographic space
    {"A4 A2"_hex, "82 A0"_hex},  // hiragana a
    {"A5 A2"_hex, "83 41"_hex},  // katakana a
    {"B0 A1"_hex, "88 9F"_hex},  // first kanji of row 16
    {"FE FE"_hex, "EF FC"_hex},  // last code of the last row
    {"8E B1"_hex, "B1"_hex},     // half-width katakana
    {"8E DF"_hex, "DF"_hex},
    {"8E 0A"_hex, "0D 0A"_hex},  // the byte after 0x8E is written, whatever it is
    {"8E 41 8E A4 A4 A2"_hex, "41 A4 82 A0"_hex},
    // A JIS X 0212 character has no Shift-JIS code: the geta mark stands for it.
    {"8F B0 A1"_hex, "81 AC"_hex},
    {"41 8F B0 A1 42"_hex, "41 81 AC 42"_hex},
    {"8F 0A 0A 41"_hex, "81 AC 41"_hex},
    {"61 8F B0"_hex, "61"_hex},
    {"61 8F"_hex, "61"_hex},
    {"8F B0 1A A1"_hex, ""_hex},
    {"A0"_hex, "A0"_hex},  // 0xA0 leads nothing
    {"80 8D 90 9F A0"_hex, "80 8D 90 9F A0"_hex},
    {"FF FF"_hex, "F0 9F"_hex},  // 0xFF leads a pair
    // Any byte after a lead byte is its second byte.
    {"A4 0A"_hex, "82 88"_hex},
    {"A4 0D 0A"_hex, "82 88"_hex},  // the CR never arrives, and the line end is lost
    {"A4 41 42"_hex, "82 BF 42"_hex},
    {"B0 00"_hex, "88 7D"_hex},
    {"A1 8E B1"_hex, "81 2D"_hex},  // 0xB1 is then a lead byte with no second byte
    // A character the input ends in is not written.
    {"61 A4"_hex, "61"_hex},
    {"61 8E"_hex, "61"_hex},
    {"A4 1A A2"_hex, ""_hex},  // 0x1A ends the input
    {"A4 1A 41"_hex, ""_hex},  // and every read after it finds the end again
    {"41 A4 0D"_hex, "41"_hex},
    {"8E 1A B1"_hex, ""_hex},
    // Lines of text.
    {"A4 A2 0A 8E B1 0A 41 0A"_hex, "82 A0 0D 0A B1 0D 0A 41 0D 0A"_hex},
};

TEST(baldorn, converts_each_character) { expect_filter("BALDORN", EUC_CASES); }

// Whatever the second byte, a lead byte from 0xA1 to 0xFF writes two bytes,
// and neither of them is a line feed, a CR or 0x1A.
TEST(baldorn, never_writes_a_line_end_or_0x1a_for_a_pair) {
    std::string pairs;
    for (int lead = 0xA1; lead <= 0xFF; ++lead) {
        for (int second = 0; second <= 0xFF; ++second) {
            if (second == 0x0D || second == 0x1A) continue;  // the stream rules take these
            pairs += char(lead);
            pairs += char(second);
        }
    }
    for (size_t at = 0; at < pairs.size(); at += 2 * 3000) {
        const std::string chunk = pairs.substr(at, 2 * 3000);
        run_result r = run_program("BALDORN", chunk);
        ASSERT_EQ(r.out.size(), chunk.size()) << "pairs from " << hex(chunk.substr(0, 2));
        EXPECT_EQ(r.out.find_first_of(std::string("\n\r\x1a", 3)), std::string::npos)
            << "pairs from " << hex(chunk.substr(0, 2));
        EXPECT_EQ(r.status, 0);
    }
}

TEST(baldorn, answers_any_argument_with_its_usage_text) {
    const std::vector<std::vector<std::string>> argument_lists = {
        {"in.euc"}, {"-h"}, {"in.euc", "out.sjis"}, {""}};
    for (const auto& arguments : argument_lists) {
        run_result r = run_program("BALDORN", "41 A4 A2 0A"_hex, arguments);
        EXPECT_EQ(r.err, banner("BALDORN") + USAGE) << arguments.size() << " words";
        EXPECT_EQ(r.out, "") << arguments.size() << " words";
        EXPECT_EQ(r.status, 1) << arguments.size() << " words";
    }
}

// The count of words is held in 16 bits: past that it is clamped, never
// wrapped round to a count of one word or fewer.
TEST(baldorn, answers_tens_of_thousands_of_arguments_with_its_usage_text) {
    SKIP_ON_WINDOWS("a Windows command line holds at most 32767 characters");
    for (int words : {32768, 65536}) {
        run_result r = run_script(
            "BALDORN", "set -- $(seq " + std::to_string(words) + ")\nexec $PROG \"$@\"", "41"_hex);
        EXPECT_EQ(r.err, banner("BALDORN") + USAGE) << words << " words";
        EXPECT_EQ(r.out, "") << words << " words";
        EXPECT_EQ(r.status, 1) << words << " words";
    }
}

TEST(baldorn, reads_no_input_when_it_gives_its_usage_text) {
    // A read of a closed standard input would be reported as a read error.
    run_result r = run_script("BALDORN", "exec $PROG one two <&-", "");
    EXPECT_EQ(r.err, banner("BALDORN") + USAGE);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.status, 1);
    // A read of a pipe whose writer stays open and silent would never return.
    r = run_script("BALDORN",
                   "mkfifo \"$DIR/fifo\" && exec 3<>\"$DIR/fifo\" && exec $PROG one <\"$DIR/fifo\"",
                   "", 10);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.err, banner("BALDORN") + USAGE);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.status, 1);
}

// Each character counts once against the limit: the bytes read after its
// first byte are not counted.
TEST(baldorn, counts_characters_not_bytes_against_the_limit) {
    const std::string a = "A4 A2"_hex;
    const std::string a_sjis = "82 A0"_hex;
    const std::string ascii(2999, 'x');
    const std::vector<io_case> cases = {
        {repeated(a, 3000), repeated(a_sjis, 3000), 0, "3000 two-byte characters"},
        {repeated(a, 3001), repeated(a_sjis, 3000), 3, "3001 two-byte characters"},
        {ascii + a + "yz", ascii + a_sjis, 3, "2999 ASCII, a pair and more"},
        {ascii + a, ascii + a_sjis, 0, "2999 ASCII and a pair"},
        {ascii + "x" + a, ascii + "x", 3, "3000 ASCII and a pair"},
        {ascii + "8E B1"_hex + "y", ascii + "B1"_hex, 3,
         "2999 ASCII, a half-width katakana and more"},
        {ascii + "8F B0 A1"_hex + "y", ascii + "81 AC"_hex, 3,
         "2999 ASCII, a JIS X 0212 character and more"},
        {repeated(a, 1000) + repeated("8E B1"_hex, 1000) + repeated("8F B0 A1"_hex, 1000),
         repeated(a_sjis, 1000) + repeated("B1"_hex, 1000) + repeated("81 AC"_hex, 1000), 0,
         "3000 characters of each kind"},
    };
    expect_filter("BALDORN", cases);
}

// A 0x1A read as the second byte of a character ends the input for good.
// Here it is the last byte of the first 1024-byte request: the bytes after
// it, which a second request would give, are never delivered, and the
// character it cut is not written.
TEST(baldorn, ends_the_input_for_good_at_a_0x1a_in_a_character) {
    const std::string input = std::string(1022, 'a') + "\xa4\x1a" + "AB";
    ASSERT_EQ(input.find('\x1a'), 1023u);
    expect_filter("BALDORN", {{input, std::string(1022, 'a'), 0, "1022 letters and a cut pair"}});
}

// Against glibc's iconv on real Japanese text: peer_text.txt (UTF-8)
// encoded by iconv, converted by BALDORN and by iconv, must give the same
// Shift-JIS bytes (ours with each line feed as CR LF).
TEST(baldorn, agrees_with_iconv_on_euc_jp_text_with_half_width_katakana) {
    REQUIRE_ICONV("EUC-JP");
    REQUIRE_ICONV("SHIFT_JIS");
    const std::string utf8 = read_file(FILTER_PROGRAM_FOLDER "/peer_text.txt");
    ASSERT_FALSE(utf8.empty());
    const std::string euc = iconv("UTF-8", "EUC-JP", utf8);
    ASSERT_FALSE(euc.empty()) << "iconv cannot encode the text as EUC-JP";
    ASSERT_NE(euc.find('\x8e'), std::string::npos) << "no half-width katakana in the text";
    const std::string expected = iconv("EUC-JP", "SHIFT_JIS", euc);
    ASSERT_FALSE(expected.empty()) << "iconv cannot convert its own EUC-JP text to SHIFT_JIS";

    expect_filter("BALDORN", {{euc, as_written(expected), 0, "the text in EUC-JP"}});
}

// Over input of any length, as zentai runs BALDORN's rules. A character
// that a long input ends in the middle of is not written, as at the end of a
// short one.
TEST(baldorn, zentai_writes_nothing_for_a_character_cut_at_the_end_of_a_long_input) {
    const std::string text(5000, 'a');
    const std::string out(5000, 'a');
    expect_zentai("BALDORN", {
                                 {text + "\xb0\xa1\xb0", out + "\x88\x9f", 0, "a cut character"},
                                 {text + "\x8f\xb0\xa1", out + "\x81\xac", 0, "JIS X 0212"},
                                 {text + "\x8f\xb0", out, 0, "a cut JIS X 0212 character"},
                                 {text + "\x8e", out, 0, "a cut half-width katakana"},
                                 {text + "\x8e\xb1", out + "\xb1", 0, "a half-width katakana"},
                             });
}

TEST(baldorn, zentai_converts_python_s_euc_jp_test_text_many_times_over) {
    REQUIRE_PYTHON_TEXTS();
    expect_zentai_on_python_text("BALDORN", "euc_jp");
}

TEST(baldorn, zentai_converts_a_line_longer_than_the_limit) {
    REQUIRE_PYTHON_TEXTS();
    // A line of 4001 bytes: 2000 EUC-JP characters and a letter.
    std::string euc;
    for (int i = 0; i < 2000; ++i) {
        euc += static_cast<char>(0xB0 + i % 0x1F);
        euc += static_cast<char>(0xA1 + i % 0x5E);
    }
    euc += "x\n";
    const std::string expected = python_sjis("euc_jp", euc);
    ASSERT_EQ(expected.size(), 4002u);
    expect_zentai("BALDORN", {{euc, as_written(expected), 0, "an EUC-JP line of 4001 bytes"}});
}

// A byte that needs a rule at every place of a run, at the ends of the
// ranges that the step tells apart: zentai's runs stop just before it and
// the step takes it.
TEST(baldorn, zentai_takes_each_byte_of_a_rule_wherever_it_falls_in_a_run) {
    expect_zentai_at_run_edges("BALDORN", "", "ab",
                               {"\x7f", "\x80", "\x8d", "\x8e\xb1", "\x8f\xb0\xa1", "\xa0",
                                "\xa1\xa1", "\xff\x0a", "\r", "\n"});
    expect_zentai_at_run_edges("BALDORN", "", "\xb0\xa1",
                               {"a", "\xa4\r\xa2", "\x8e\xb1", "\xa0", "\n"});
}

}  // namespace
