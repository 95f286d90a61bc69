// BALDORN as its users see it: EUC-JP in, Shift-JIS out. Bytes are given in
// hexadecimal; every 0A that the program writes reaches standard output as
// 0D 0A, and the input goes through the stream rules (a CR is dropped, 0x1A
// ends the input) before the converter sees it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "euc_converter.h"
#include "run_program.h"

namespace {

const std::string USAGE = as_written(EUC_USAGE);

struct euc_case {
    const char* input;
    const char* output;
};

const euc_case EUC_CASES[] = {
    {"", ""},
    {"41", "41"},
    {"A1 A1", "81 40"},  // ideographic space
    {"A4 A2", "82 A0"},  // hiragana a
    {"A5 A2", "83 41"},  // katakana a
    {"B0 A1", "88 9F"},  // first kanji of row 16
    {"FE FE", "EF FC"},  // last code of the last row
    {"8E B1", "B1"},     // half-width katakana
    {"8E DF", "DF"},
    {"8E 0A", "0D 0A"},  // the byte after 0x8E is written, whatever it is
    {"8E 41 8E A4 A4 A2", "41 A4 82 A0"},
    // A JIS X 0212 character has no Shift-JIS code: the geta mark stands for it.
    {"8F B0 A1", "81 AC"},
    {"41 8F B0 A1 42", "41 81 AC 42"},
    {"8F 0A 0A 41", "81 AC 41"},
    {"61 8F B0", "61"},
    {"61 8F", "61"},
    {"8F B0 1A A1", ""},
    {"A0", "A0"},  // 0xA0 leads nothing
    {"80 8D 90 9F A0", "80 8D 90 9F A0"},
    {"FF FF", "F0 9F"},  // 0xFF leads a pair
    // Any byte after a lead byte is its second byte.
    {"A4 0A", "82 88"},
    {"A4 0D 0A", "82 88"},  // the CR never arrives, and the line end is lost
    {"A4 41 42", "82 BF 42"},
    {"B0 00", "88 7D"},
    {"A1 8E B1", "81 2D"},  // 0xB1 is then a lead byte with no second byte
    // A character the input ends in is not written.
    {"61 A4", "61"},
    {"61 8E", "61"},
    {"A4 1A A2", ""},  // 0x1A ends the input
    {"A4 1A 41", ""},  // and every read after it finds the end again
    {"41 A4 0D", "41"},
    {"8E 1A B1", ""},
    // Lines of text.
    {"A4 A2 0A 8E B1 0A 41 0A", "82 A0 0D 0A B1 0D 0A 41 0D 0A"},
};

TEST(baldorn, converts_each_character) {
    for (const euc_case& c : EUC_CASES) {
        run_result r = run_program("BALDORN", bytes(c.input));
        EXPECT_EQ(hex(r.out), c.output) << "input " << c.input;
        EXPECT_EQ(r.err, banner("BALDORN")) << "input " << c.input;
        EXPECT_EQ(r.status, 0) << "input " << c.input;
    }
}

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
        run_result r = run_program("BALDORN", bytes("41 A4 A2 0A"), arguments);
        EXPECT_EQ(r.err, banner("BALDORN") + USAGE) << arguments.size() << " words";
        EXPECT_EQ(r.out, "") << arguments.size() << " words";
        EXPECT_EQ(r.status, 1) << arguments.size() << " words";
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
    auto repeat = [](const std::string& text, int times) {
        std::string out;
        for (int i = 0; i < times; ++i) out += text;
        return out;
    };
    const std::string a = bytes("A4 A2");
    const std::string a_sjis = bytes("82 A0");
    const std::string ascii(2999, 'x');
    struct limit_case {
        const char* name;
        std::string input;
        std::string output;
        int status;
    };
    const limit_case cases[] = {
        {"3000 two-byte characters", repeat(a, 3000), repeat(a_sjis, 3000), 0},
        {"3001 two-byte characters", repeat(a, 3001), repeat(a_sjis, 3000), 3},
        {"2999 ASCII, a pair and more", ascii + a + "yz", ascii + a_sjis, 3},
        {"2999 ASCII and a pair", ascii + a, ascii + a_sjis, 0},
        {"3000 ASCII and a pair", ascii + "x" + a, ascii + "x", 3},
        {"2999 ASCII, a half-width katakana and more", ascii + bytes("8E B1") + "y",
         ascii + bytes("B1"), 3},
        {"2999 ASCII, a JIS X 0212 character and more", ascii + bytes("8F B0 A1") + "y",
         ascii + bytes("81 AC"), 3},
        {"3000 characters of each kind",
         repeat(a, 1000) + repeat(bytes("8E B1"), 1000) + repeat(bytes("8F B0 A1"), 1000),
         repeat(a_sjis, 1000) + repeat(bytes("B1"), 1000) + repeat(bytes("81 AC"), 1000), 0},
    };
    for (const limit_case& c : cases) {
        run_result r = run_program("BALDORN", c.input);
        EXPECT_EQ(r.out, c.output) << c.name;
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_EQ(r.err, banner("BALDORN")) << c.name;
    }
}

}  // namespace
