// zentai as its users see it: one program's rules over the whole input, with
// no banner and no input limit, from the built executable.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "euc_model.h"
#include "jis_model.h"
#include "run_program.h"
#include "tags_model.h"

namespace {

const std::string ZENTAI = "zentai";

run_result run_zentai(const std::string& program, const std::string& input) {
    return run_program(ZENTAI, input, {program});
}

// Runs zentai with `program` on each case: the case's output and
// status, and nothing on the error stream.
void expect_zentai(const std::string& program, const std::vector<io_case>& cases,
                      const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
    expect_runs(ZENTAI, {program}, "", cases, file, line);
}

// Standard output's line-end rule on text with plain LFs.
std::string crlf(const std::string& text) { return as_written(text); }

std::string repeated(const std::string& piece, size_t times) {
    std::string out;
    for (size_t i = 0; i < times; ++i) out += piece;
    return out;
}

// zentai's own lines end as the platform's do; the converted output keeps
// the programs' CR LF.
const std::string LINE_END = per_platform("\n", "\r\n");

// The usage line: the programs in the build's order.
std::string usage_line() {
    std::string names;
    for (const std::string& name : built_programs()) names += (names.empty() ? "" : "|") + name;
    return "usage: zentai " + names + " < in-file > out-file" + LINE_END;
}

// The size of zentai's requests to the system.
constexpr size_t REQUEST_SIZE = 64 * 1024;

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
        run_result r = run_program(ZENTAI, "abc\n", arguments);
        EXPECT_EQ(r.out, "") << shown;
        EXPECT_EQ(r.err, usage_line()) << shown;
        EXPECT_EQ(r.status, 1) << shown;
    }
}

TEST(zentai, help_and_version_go_to_standard_output) {
    run_result r = run_program(ZENTAI, "abc\n", {"--help"});
    EXPECT_EQ(r.out.substr(0, usage_line().size()), usage_line());
    EXPECT_NE(r.out.find("--version"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("abc"), std::string::npos) << "the input was read";
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);

    r = run_program(ZENTAI, "abc\n", {"--version"});
    EXPECT_EQ(r.out, "zentai " FILTER_VERSION + LINE_END);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
    // Every line of the help ends as the platform's lines do.
    r = run_program(ZENTAI, "", {"--help"});
    std::string help = r.out;
    if (testing_windows_build()) help = std::regex_replace(help, std::regex("\r\n"), "\n");
    EXPECT_EQ(help.find('\r'), std::string::npos) << r.out;
    // As a shell script reads it.
    SKIP_ON_WINDOWS("a POSIX shell's command substitution");
    r = run_script(ZENTAI, "[ \"$($PROG --version)\" = \"zentai " FILTER_VERSION "\" ]", "");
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
        run_result zentai = run_zentai(name, input);
        EXPECT_EQ(hex(zentai.out), hex(program.out)) << "round " << round;
        EXPECT_EQ(zentai.err, "") << "round " << round;
        EXPECT_EQ(zentai.status, 0) << "round " << round;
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
        expect_zentai(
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
    expect_zentai("TREVOLK",
                     {
                         {text + "\x1b", out + "\x1b", 0, "ESC"},
                         {text + "\x1b$", out + "\x1b$", 0, "ESC $"},
                         {text + "\x1b(", out + "\x1b(", 0, "ESC ("},
                         {text + "\x1b$B0!0", out + "\x88\x9f", 0, "a cut pair"},
                         {text + "\x1b$B0!0\x1a!", out + "\x88\x9f", 0, "a pair cut by 0x1A"},
                     });
    expect_zentai("BALDORN", {
                                    {text + "\xb0\xa1\xb0", out + "\x88\x9f", 0, "a cut character"},
                                    {text + "\x8f\xb0\xa1", out + "\x81\xac", 0, "JIS X 0212"},
                                    {text + "\x8f\xb0", out, 0, "a cut JIS X 0212 character"},
                                    {text + "\x8e", out, 0, "a cut half-width katakana"},
                                    {text + "\x8e\xb1", out + "\xb1", 0, "a half-width katakana"},
                                });
    expect_zentai("WISPANE", {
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
    expect_zentai(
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
        expect_zentai("WISPANE", {{input, stripped(input), 0, "random HTML of 20000 bytes"}});
    }
}

TEST(zentai, follows_each_program_s_model_on_random_long_input) {
    std::mt19937 random(4096);
    for (const char* program : {"TREVOLK", "BALDORN", "WISPANE"}) {
        for (int round = 0; round < 5; ++round) {
            std::string input = random_input(program, random, 5000 + random() % 20000);
            // No 0x1A, which would end it early.
            input.erase(std::remove(input.begin(), input.end(), '\x1a'), input.end());
            expect_zentai(program, {{input, modelled(program, input), 0, "random input"}});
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
        expect_zentai(c.program, {{long_text, crlf(expected), 0, c.codec}});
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
    expect_zentai("TREVOLK", {{jis, crlf(jis_expected), 0, "a two-byte run of 4000 bytes"}});
    expect_zentai("BALDORN", {{euc, crlf(euc_expected), 0, "an EUC-JP line of 4001 bytes"}});
}

#define REQUIRE_STRACE() REQUIRE_TOOL("strace", "strace -o /dev/null true")

TEST(zentai, reports_a_refused_write_and_stops_reading) {
    const std::string disk_full = per_platform("No space left on device", "Disk full");
    const std::string report = "zentai: write error: " + disk_full + LINE_END;
    for (const std::string& program : built_programs()) {
        run_result r = run_script(ZENTAI, "exec $PROG " + program + " >/dev/full",
                                  repeated("<p>text\n", 12500));
        EXPECT_FALSE(r.timed_out) << program;
        EXPECT_EQ(r.err, report) << program;
        EXPECT_EQ(r.status, 2) << program;
    }
    // An endless input: the first refused write ends the run.
    SKIP_ON_WINDOWS("an endless input from /dev/zero is a POSIX case");
    run_result r = run_script(ZENTAI, "exec $PROG WISPANE </dev/zero >/dev/full", "");
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.err, report);
    EXPECT_EQ(r.status, 2);
}

// The calls on standard input and output that a traced run made, in order,
// from strace's lines: "read 65536 65536", "write 65536 -1 ENOSPC".
std::vector<std::string> stream_calls(const std::string& trace) {
    std::vector<std::string> calls;
    std::istringstream lines(trace);
    std::string text;
    const std::regex call("^(read|write)\\(([01]), .*, (\\d+)\\) += (-?\\d+)( [A-Z]+)?");
    while (std::getline(lines, text)) {
        std::smatch m;
        if (std::regex_search(text, m, call)) {
            calls.push_back(m[1].str() + m[2].str() + " " + m[3].str() + " " + m[4].str() +
                            m[5].str());
        }
    }
    return calls;
}

TEST(zentai, ends_its_run_at_the_first_failed_write) {
    REQUIRE_STRACE();
    const std::string report =
        "zentai: write error: " + per_platform("No space left on device", "Disk full") + LINE_END;
    for (const std::string& program : built_programs()) {
        // About five requests of output, ending in what each machine holds.
        const std::string sample = sample_input(program);
        const std::string input = repeated(sample, 10 * REQUEST_SIZE / sample.size());
        const std::string whole = run_zentai(program, input).out;
        ASSERT_GT(whole.size(), 5 * REQUEST_SIZE) << program;
        for (int failing : {1, 2, 3, 5}) {
            const std::string at = std::to_string(failing);
            run_result r =
                run_script(ZENTAI,
                           "exec strace -o \"$DIR/trace\" -e trace=read,write -P \"$OUT\" "
                           "-P \"$IN\" -e inject=write:error=ENOSPC:when=" +
                               at + " $PROG " + program,
                           input);
            EXPECT_EQ(r.err, report) << program << " write " << at;
            EXPECT_EQ(r.status, 2) << program << " write " << at;
            // Full buffers from a file, up to the one refused.
            EXPECT_EQ(hex(r.out), hex(whole.substr(0, (failing - 1) * REQUEST_SIZE)))
                << program << " write " << at;
            if (testing_windows_build()) continue;  // Wine's descriptors are its own
            std::vector<std::string> calls = stream_calls(r.trace);
            ASSERT_FALSE(calls.empty()) << r.trace;
            EXPECT_EQ(calls.back(), "write1 " + std::to_string(REQUEST_SIZE) + " -1 ENOSPC")
                << program << " write " << at;
        }
    }
}

// From a pipe, the output is written out before each read: when that fails,
// the input has not ended, and what the machine holds (the '<') is not
// written at the end. The writer sends the rest only once the pipe is empty
// (FIONREAD), so that the first read takes "abc\n<" alone however slowly
// zentai starts.
TEST(zentai, a_failed_write_before_a_read_ends_the_run) {
    REQUIRE_STRACE();
    SKIP_ON_WINDOWS("Wine's descriptors are its own");
    REQUIRE_TOOL("python3", "python3 -c 'import fcntl, termios'");
    run_result r = run_script(ZENTAI, R"(python3 -c '
import fcntl, os, struct, termios, time
os.write(1, b"abc\n<")
while struct.unpack("i", fcntl.ioctl(1, termios.FIONREAD, b"\0" * 4))[0] > 0:
    time.sleep(0.01)
try:
    os.write(1, b"def\n")
except BrokenPipeError:
    pass
' | strace -o "$DIR/trace" -P "$OUT" -e trace=write -e inject=write:error=ENOSPC:when=1 $PROG WISPANE)",
                              "");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "zentai: write error: No space left on device\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(stream_calls(r.trace), std::vector<std::string>{"write1 5 -1 ENOSPC"}) << r.trace;
}

TEST(zentai, ends_by_sigpipe_or_reports_a_broken_pipe) {
    SKIP_ON_WINDOWS("signals are POSIX");
    const std::string input = repeated("<p>text\n", 100000);
    run_result r = run_script(ZENTAI, R"(exec 3>&1
( $PROG WISPANE <"$IN"; echo "status $?" >&3 ) | head -c 1 >/dev/null)",
                              input);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.out, "status 141\n");
    r = run_script(ZENTAI, R"(exec 3>&1
trap '' PIPE
( $PROG WISPANE <"$IN"; echo "status $?" >&3 ) | head -c 1 >/dev/null)",
                   input);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.out, "status 2\n");
    EXPECT_EQ(r.err, "zentai: write error: Broken pipe\n");
}

TEST(zentai, refuses_to_write_the_file_it_reads) {
    // system_windows_test checks the Windows test on files of its own.
    SKIP_ON_WINDOWS("Wine gives no file index for the handles of a shell's redirections");
    struct file_case {
        const char* script;
        int status;
        std::string err;
        std::string file;  // what $DIR/f holds afterwards
    };
    const std::string text = "<p>some text\n";
    const std::string refused = "zentai: input file is output file" + LINE_END;
    const file_case cases[] = {
        {"$PROG WISPANE <\"$DIR/f\" >>\"$DIR/f\"", 2, refused, text},
        {"$PROG WISPANE <\"$DIR/f\" 1<>\"$DIR/f\"", 2, refused, text},
        // Nothing left to read: the shell emptied it, or it was read to its end.
        {"$PROG WISPANE <\"$DIR/f\" >\"$DIR/f\"", 0, "", ""},
        {"{ cat >/dev/null; $PROG WISPANE; } <\"$DIR/f\" >>\"$DIR/f\"", 0, "", text},
        // Usage errors and --help first.
        {"$PROG <\"$DIR/f\" >>\"$DIR/f\"", 1, usage_line(), text},
    };
    for (const file_case& c : cases) {
        run_result r = run_script(ZENTAI,
                                  "cp \"$IN\" \"$DIR/f\"\n" + std::string(c.script) +
                                      "\necho \"status $?\"\ncat \"$DIR/f\"",
                                  text);
        EXPECT_EQ(r.out, "status " + std::to_string(c.status) + "\n" + c.file) << c.script;
        EXPECT_EQ(r.err, c.err) << c.script;
    }
}

TEST(zentai, reports_a_failed_read_after_what_was_read) {
    REQUIRE_STRACE();
    for (const std::string& program : built_programs()) {
        run_result r = run_script(
            ZENTAI,
            "exec strace -o /dev/null -P \"$IN\" -e inject=read:error=EIO:when=4 $PROG " + program,
            std::string(5 * REQUEST_SIZE, 'a'));
        EXPECT_EQ(r.out, std::string(3 * REQUEST_SIZE, 'a')) << program;
        // EIO is worded by the C library, glibc's or musl's; Wine's own.
        const std::string head = "zentai: read error: ";
        EXPECT_TRUE(r.err == head + per_platform("Input/output error", "Not ready") + LINE_END ||
                    r.err == head + "I/O error" + LINE_END)
            << r.err;
        EXPECT_EQ(r.status, 2) << program;
    }
}

// How zentai's output reaches the system: a full buffer a request from a
// file, to a file or a device alike; from a pipe, what it holds before each
// read request, which may wait.
TEST(zentai, buffers_its_output_and_writes_it_out_before_a_read_that_may_wait) {
    REQUIRE_STRACE();
    SKIP_ON_WINDOWS("Wine's descriptors are its own");
    const std::string input(2 * REQUEST_SIZE + 100, 'a');
    const std::string full = std::to_string(REQUEST_SIZE);
    for (const char* output : {">\"$DIR/out\"", ">/dev/null"}) {
        run_result r = run_script(ZENTAI,
                                  std::string("exec strace -o \"$DIR/trace\" -e trace=read,write "
                                              "$PROG WISPANE ") +
                                      output,
                                  input);
        std::vector<std::string> writes;
        for (const std::string& call : stream_calls(r.trace)) {
            if (call.rfind("write1", 0) == 0) writes.push_back(call);
        }
        EXPECT_EQ(writes,
                  (std::vector<std::string>{"write1 " + full + " " + full,
                                            "write1 " + full + " " + full, "write1 100 100"}))
            << output;
    }
    // From a pipe that hands over a line at a time, slowly: before each read,
    // which may wait for the next line, all that was read has been written
    // out, each line of 7 bytes as 8. How many lines one read takes is the
    // pipe's affair (a slow emulator may find two waiting).
    run_result r = run_script(ZENTAI, R"(for i in 1 2 3; do echo "line $i"; sleep 0.1; done |
strace -o "$DIR/trace" -e trace=read,write $PROG WISPANE)",
                              "");
    EXPECT_EQ(r.out, "line 1\r\nline 2\r\nline 3\r\n");
    size_t read = 0, written = 0;
    for (const std::string& call : stream_calls(r.trace)) {
        std::istringstream fields(call);
        std::string what;
        size_t asked = 0, got = 0;
        fields >> what >> asked >> got;
        if (what == "read0") {
            EXPECT_EQ(asked, static_cast<size_t>(REQUEST_SIZE)) << call;
            EXPECT_EQ(written, read / 7 * 8) << "before " << call << " of\n" << r.trace;
            read += got;
        } else if (what == "write1") {
            written += got;
        }
    }
    EXPECT_EQ(read, 21u) << r.trace;
    EXPECT_EQ(written, 24u) << r.trace;
}

// Lines typed on a terminal come back as each is read.
TEST(zentai, shows_each_line_typed_on_a_terminal_at_once) {
    SKIP_ON_WINDOWS("a pseudo-terminal is POSIX");
    REQUIRE_TOOL("python3 with pty", "python3 -c 'import pty, termios'");
    run_result r = run_script(ZENTAI, R"(exec python3 - $PROG WISPANE <<'EOF'
import os, pty, select, subprocess, sys, termios
master, slave = pty.openpty()
mode = termios.tcgetattr(slave)
mode[1] &= ~termios.OPOST  # the bytes as zentai writes them
mode[3] &= ~termios.ECHO
termios.tcsetattr(slave, termios.TCSANOW, mode)
child = subprocess.Popen(sys.argv[1:], stdin=slave, stdout=slave, stderr=slave)
os.close(slave)
for line in (b"<b>one</b>\n", b"two\n"):
    os.write(master, line)
    shown = b""
    while not shown.endswith(b"\r\n"):
        ready, _, _ = select.select([master], [], [], 5)
        if not ready:
            print("not shown:", shown)
            sys.exit(1)
        shown += os.read(master, 100)
    print(shown)
os.write(master, b"\x04")
print("status", child.wait(5))
EOF)",
                              "");
    EXPECT_EQ(r.out, "b' one \\r\\n'\nb'two\\r\\n'\nstatus 0\n") << r.err;
}

}  // namespace
