// zentai as its users see it: one program's rules over the whole input, with
// no banner and no input limit, from the built executable.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "euc_model.h"
#include "jis_model.h"
#include "run_program.h"
#include "tags_model.h"

namespace {

const std::string COMPANION = "zentai";

run_result run_companion(const std::string& program, const std::string& input) {
    return run_program(COMPANION, input, {program});
}

// Runs the companion with `program` on each case: the case's output and
// status, and nothing on the error stream.
void expect_companion(const std::string& program, const std::vector<io_case>& cases,
                      const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
    expect_runs(COMPANION, {program}, "", cases, file, line);
}

// Standard output's line-end rule on text with plain LFs.
std::string crlf(const std::string& text) { return as_written(text); }

std::string repeated(const std::string& piece, size_t times) {
    std::string out;
    for (size_t i = 0; i < times; ++i) out += piece;
    return out;
}

// The usage line: the programs in the build's order.
std::string usage_line() {
    std::string names;
    for (const std::string& name : built_programs()) names += (names.empty() ? "" : "|") + name;
    return "usage: zentai " + names + " < in-file > out-file\r\n";
}

TEST(zentai, answers_wrong_arguments_with_its_usage_and_reads_nothing) {
    const std::vector<std::vector<std::string>> wrong = {
        {},
        {"SEDLINE"},
        {"trevolk"},  // the names are spelt exactly
        {"TREVOLK.exe"},
        {""},
        {"-h"},
        {"TREVOLK", "BALDORN"},
        {"WISPANE", "x"},
        {"--help", "--version"},
    };
    for (const std::vector<std::string>& arguments : wrong) {
        std::string shown;
        for (const std::string& a : arguments) shown += " '" + a + "'";
        run_result r = run_program(COMPANION, "abc\n", arguments);
        EXPECT_EQ(r.out, "") << shown;
        EXPECT_EQ(r.err, usage_line()) << shown;
        EXPECT_EQ(r.status, 1) << shown;
    }
}

TEST(zentai, help_and_version_go_to_standard_output) {
    run_result r = run_program(COMPANION, "abc\n", {"--help"});
    EXPECT_EQ(r.out.substr(0, usage_line().size()), usage_line());
    EXPECT_NE(r.out.find("--version"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("abc"), std::string::npos) << "the input was read";
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);

    r = run_program(COMPANION, "abc\n", {"--version"});
    EXPECT_EQ(r.out, "zentai " FILTER_VERSION "\r\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
}

// Inputs that exercise each program's rules: pieces of its sample input and
// bytes that its machines and the text convention treat apart.
std::string random_input(const std::string& program, std::mt19937& random, size_t size) {
    static constexpr char SPECIAL_BYTES[] = "\x1b$B(J<>\"!/a\t\r\n\x8e\x8f\xa1\xfe\x00\xff";
    static const std::string SPECIAL(SPECIAL_BYTES, sizeof SPECIAL_BYTES - 1);
    const std::string sample = sample_input(program);
    std::string input;
    while (input.size() < size) {
        switch (random() % 4) {
            case 0: {
                size_t from = random() % sample.size();
                input += sample.substr(from, random() % 40);
                break;
            }
            case 1: input += SPECIAL[random() % SPECIAL.size()]; break;
            case 2: input += static_cast<char>(random() % 256); break;
            default: input += static_cast<char>(0xA1 + random() % 0x5E); break;
        }
    }
    input.resize(size);
    return input;
}

class beside_the_program : public each_program {};

TEST_P(beside_the_program, zentai_writes_what_the_program_writes_on_what_it_reads_whole) {
    std::mt19937 random(20261220);
    int compared = 0;
    for (int round = 0; round < 40; ++round) {
        // Short enough for the program's limit; a 0x1A now and then.
        std::string input = random_input(name, random, random() % 3000);
        run_result program = run_program(name, input);
        if (program.status != 0) continue;
        ++compared;
        run_result companion = run_companion(name, input);
        EXPECT_EQ(hex(companion.out), hex(program.out)) << "round " << round;
        EXPECT_EQ(companion.err, "") << "round " << round;
        EXPECT_EQ(companion.status, 0) << "round " << round;
    }
    EXPECT_GE(compared, 30);
}

INSTANTIATE_TEST_SUITE_P(filters, beside_the_program, testing::ValuesIn(built_programs()));

TEST(zentai, ends_each_program_s_input_where_the_text_convention_says) {
    const std::string long_text = repeated("abcdefghij", 460) + "xyz";  // 4603 bytes
    for (const std::string& program : built_programs()) {
        const std::string crlf_split = std::string(1023, 'a') + "\r\n" + std::string(2000, 'b');
        const std::string lone_crs =
            std::string(1022, 'a') + "\r\r" + std::string(3000, 'c') + "\r";
        expect_companion(
            program,
            {
                {"", "", 0, "empty input"},
                {long_text + "\x1a" + "more text\n", long_text, 0, "a 0x1A after byte 4600"},
                {crlf_split, std::string(1023, 'a') + "\r\n" + std::string(2000, 'b'), 0,
                 "a CR LF pair split between two requests"},
                {lone_crs, std::string(1022, 'a') + std::string(3000, 'c'), 0,
                 "CRs at the ends of the requests"},
            });
    }
}

TEST(zentai, writes_what_each_machine_holds_at_the_end_of_a_long_input) {
    const std::string text(5000, 'a');
    const std::string out(5000, 'a');
    expect_companion("TREVOLK",
                     {
                         {text + "\x1b", out + "\x1b", 0, "ESC"},
                         {text + "\x1b$", out + "\x1b$", 0, "ESC $"},
                         {text + "\x1b(", out + "\x1b(", 0, "ESC ("},
                         {text + "\x1b$B0!0", out + "\x88\x9f", 0, "a cut pair"},
                         {text + "\x1b$B0!0\x1a!", out + "\x88\x9f", 0, "a pair cut by 0x1A"},
                     });
    expect_companion("BALDORN", {
                                    {text + "\xb0\xa1\xb0", out + "\x88\x9f", 0, "a cut character"},
                                    {text + "\x8f\xb0\xa1", out + "\x81\xac", 0, "JIS X 0212"},
                                    {text + "\x8f\xb0", out, 0, "a cut JIS X 0212 character"},
                                    {text + "\x8e", out, 0, "a cut half-width katakana"},
                                    {text + "\x8e\xb1", out + "\xb1", 0, "a half-width katakana"},
                                });
    expect_companion("WISPANE", {
                                    {text + "<", out + "<", 0, "a '<'"},
                                    {text + "<b", out + " ", 0, "an unclosed tag"},
                                    {text + "\"<b>", out + "\"<b>", 0, "a quoted stretch"},
                                });
}

// The input as the text convention delivers it to a program's rules: every
// CR dropped, nothing from a 0x1A on.
std::string delivered(const std::string& input) {
    std::string text;
    for (char c : input) {
        if (c == '\x1a') break;
        if (c != '\r') text += c;
    }
    return text;
}

// What a program's rules, as the model in its folder states them, write on
// the whole input.
std::string modelled(const std::string& program, const std::string& input) {
    if (program == "TREVOLK") return jis_model::run(delivered(input)).out;
    if (program == "BALDORN") return euc_model::run(delivered(input)).out;
    if (program == "WISPANE") return tags_model::run(delivered(input)).out;
    ADD_FAILURE() << "no model of " << program;
    return "";
}

// WISPANE's rules over the whole input.
std::string stripped(const std::string& input) { return modelled("WISPANE", input); }

TEST(zentai, wispane_keeps_its_state_across_the_limit_and_the_requests) {
    const std::string x2980(2980, 'x');
    // The tag over three lines crosses byte 3000.
    const std::string across = x2980 + "\n<a href=\"a.html\"\n   title=\"t\">link</a>";
    ASSERT_EQ(stripped(across), crlf(x2980 + "\n link "));

    // A quoted stretch from byte 1010 to byte 1100 of a tag, holding '>' and
    // a tag, across the end of the first request.
    const std::string quoted = std::string(1000, 'q') + "<a title=\"" + std::string(50, '>') +
                               "<b>" + std::string(37, '-') + "\">after<i>x";
    const std::string comment =
        repeated("<p>text\n", 400) + "<!-- <b>bold</b> -->tail" + repeated("<br>\n", 300);
    const std::string quote_in_text =
        std::string(3500, 't') + "say \"<b>hi</b>\" <i>" + repeated("line\n", 500) + "\"<u>u";
    expect_companion(
        "WISPANE",
        {
            {across, crlf(x2980 + "\n link "), 0, "a tag over three lines across byte 3000"},
            {quoted, std::string(1000, 'q') + " after x", 0, "a quoted stretch across a request"},
            {comment, stripped(comment), 0, "a comment holding <b> after byte 3000"},
            {quote_in_text, stripped(quote_in_text), 0, "a quote in text over many lines"},
        });
    // The model says where the comment ends: at its first '>'.
    EXPECT_EQ(stripped("a<!-- <b>bold</b> -->z"), "a bold  -->z");
}

TEST(zentai, wispane_follows_its_rules_on_random_long_html) {
    std::mt19937 random(2112);
    static const char* const PIECES[] = {"<p>",
                                         "</p>",
                                         "<a href=\"x.html\">",
                                         "\"",
                                         "<",
                                         ">",
                                         "<!-- ",
                                         " -->",
                                         "\n",
                                         "\r\n",
                                         "\t",
                                         "text ",
                                         "<b\nclass=\"c\"\n>",
                                         "1<2",
                                         "\xa4\xa2",
                                         "<<"};
    for (int round = 0; round < 5; ++round) {
        std::string input;
        while (input.size() < 20000) input += PIECES[random() % std::size(PIECES)];
        expect_companion("WISPANE", {{input, stripped(input), 0, "random HTML of 20000 bytes"}});
    }
}

TEST(zentai, follows_each_program_s_model_on_random_long_input) {
    std::mt19937 random(4096);
    for (const char* program : {"TREVOLK", "BALDORN", "WISPANE"}) {
        for (int round = 0; round < 5; ++round) {
            std::string input = random_input(program, random, 5000 + random() % 20000);
            // No 0x1A, which would end it early.
            input.erase(std::remove(input.begin(), input.end(), '\x1a'), input.end());
            expect_companion(program, {{input, modelled(program, input), 0, "random input"}});
        }
    }
}

// Python's own test texts of its Japanese codecs, and what its codecs make
// of them in Shift-JIS. The cases skip where Python or its test texts are
// missing (tools/install-deps installs both).
std::string python_test_text(const std::string& codec) {
    return command_output("python3 - 2>/dev/null",
                          "import os, sys, test\n"
                          "path = os.path.join(os.path.dirname(test.__file__), 'cjkencodings', '" +
                              codec + ".txt')\nsys.stdout.buffer.write(open(path, 'rb').read())\n");
}

// What Python's codecs make of `text`, from `codec` to Shift-JIS.
std::string python_sjis(const std::string& codec, const std::string& text) {
    return command_output(
        "python3 -c \"import sys; sys.stdout.buffer.write("
        "sys.stdin.buffer.read().decode('" +
            codec + "').encode('shift_jis'))\" 2>/dev/null",
        text);
}

#define REQUIRE_PYTHON_TEXTS()                                                        \
    REQUIRE_TOOL("python3 with its CJK test texts (Debian: python3-full)",            \
                 "python3 -c 'import os, test; "                                      \
                 "assert os.path.isdir(os.path.join(os.path.dirname(test.__file__), " \
                 "\"cjkencodings\"))'")

TEST(zentai, converts_python_s_japanese_test_texts_many_times_over) {
    REQUIRE_PYTHON_TEXTS();
    struct text_case {
        const char* program;
        const char* codec;
    };
    for (const text_case& c :
         {text_case{"TREVOLK", "iso2022_jp"}, text_case{"BALDORN", "euc_jp"}}) {
        const std::string text = python_test_text(c.codec);
        ASSERT_GT(text.size(), 500u) << c.codec;
        const std::string long_text = repeated(text, 120);  // about 100 KB
        const std::string expected = python_sjis(c.codec, long_text);
        ASSERT_FALSE(expected.empty()) << c.codec;
        expect_companion(c.program, {{long_text, crlf(expected), 0, c.codec}});
    }
}

TEST(zentai, converts_long_runs_and_lines_that_the_programs_cannot) {
    REQUIRE_PYTHON_TEXTS();
    // 2000 kanji in one two-byte run: 4000 bytes between the escapes.
    std::string pairs;
    for (int i = 0; i < 2000; ++i) {
        pairs += static_cast<char>(0x30 + i % 0x1F);  // rows with every cell
        pairs += static_cast<char>(0x21 + i % 0x5E);
    }
    const std::string jis = "start \x1b$B" + pairs + "\x1b(B end\n";
    // A line of 4001 bytes: 2000 EUC-JP characters and a letter.
    std::string euc;
    for (int i = 0; i < 2000; ++i) {
        euc += static_cast<char>(0xB0 + i % 0x1F);
        euc += static_cast<char>(0xA1 + i % 0x5E);
    }
    euc += "x\n";
    const std::string jis_expected = python_sjis("iso2022_jp", jis);
    const std::string euc_expected = python_sjis("euc_jp", euc);
    ASSERT_EQ(jis_expected.size(), 4000u + 11u);
    ASSERT_EQ(euc_expected.size(), 4002u);
    expect_companion("TREVOLK", {{jis, crlf(jis_expected), 0, "a two-byte run of 4000 bytes"}});
    expect_companion("BALDORN", {{euc, crlf(euc_expected), 0, "an EUC-JP line of 4001 bytes"}});
}

#define REQUIRE_STRACE() REQUIRE_TOOL("strace", "strace -o /dev/null true")

TEST(zentai, reports_a_refused_write_and_stops_reading) {
    const std::string disk_full = per_platform("No space left on device", "Disk full");
    const std::string report = "zentai: write error: " + disk_full + "\r\n";
    for (const std::string& program : built_programs()) {
        run_result r = run_script(COMPANION, "exec $PROG " + program + " >/dev/full",
                                  repeated("<p>text\n", 12500));
        EXPECT_FALSE(r.timed_out) << program;
        EXPECT_EQ(r.err, report) << program;
        EXPECT_EQ(r.status, 2) << program;
    }
    // An endless input: the first refused write ends the run.
    SKIP_ON_WINDOWS("an endless input from /dev/zero is a POSIX case");
    run_result r = run_script(COMPANION, "exec $PROG WISPANE </dev/zero >/dev/full", "");
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.err, report);
    EXPECT_EQ(r.status, 2);
}

TEST(zentai, reports_a_failed_read_after_what_was_read) {
    REQUIRE_STRACE();
    for (const std::string& program : built_programs()) {
        run_result r = run_script(
            COMPANION,
            "exec strace -o /dev/null -P \"$IN\" -e inject=read:error=EIO:when=4 $PROG " + program,
            std::string(10000, 'a'));
        EXPECT_EQ(r.out, std::string(3 * 1024, 'a')) << program;
        // EIO is worded by the C library, glibc's or musl's; Wine's own.
        const std::string head = "zentai: read error: ";
        EXPECT_TRUE(r.err == head + per_platform("Input/output error", "Not ready") + "\r\n" ||
                    r.err == head + "I/O error\r\n")
            << r.err;
        EXPECT_EQ(r.status, 2) << program;
    }
}

}  // namespace
