// zentai as its users see it: one program's rules over the whole input, with
// no banner and no input limit, from the built executable.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "run_program.h"

namespace {

const std::string ZENTAI = "zentai";

run_result run_zentai(const std::string& program, const std::string& input) {
    return run_program(ZENTAI, input, {program});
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

TEST(zentai, follows_each_program_s_model_on_random_long_input) {
    std::mt19937 random(4096);
    for (const std::string& program : built_programs()) {
        for (int round = 0; round < 5; ++round) {
            std::string input = random_input(program, random, 5000 + random() % 20000);
            // No 0x1A, which would end it early.
            input.erase(std::remove(input.begin(), input.end(), '\x1a'), input.end());
            expect_zentai(program, {{input, modelled(program, input), 0, "random input"}});
        }
    }
}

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

// The requests on standard input and output that a traced run made, in
// order: "read0 65536 65536", "write1 65536 -1 ENOSPC".
std::vector<std::string> stream_calls(const std::string& trace) {
    std::vector<std::string> calls;
    for (const traced_request& t : traced_requests(trace)) {
        if (t.handle == 0 || t.handle == 1) calls.push_back(t.text());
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
        std::vector<std::string> reports;
        for (const std::string& reason : eio_texts())
            reports.push_back("zentai: read error: " + reason + LINE_END);
        EXPECT_NE(std::find(reports.begin(), reports.end(), r.err), reports.end()) << r.err;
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
    long read = 0, written = 0;
    for (const traced_request& t : traced_requests(r.trace)) {
        if (t.call == "read" && t.handle == 0) {
            EXPECT_EQ(t.asked, static_cast<long>(REQUEST_SIZE)) << t.text();
            EXPECT_EQ(written, read / 7 * 8) << "before " << t.text() << " of\n" << r.trace;
            read += t.got;
        } else if (t.call == "write" && t.handle == 1) {
            written += t.got;
        }
    }
    EXPECT_EQ(read, 21) << r.trace;
    EXPECT_EQ(written, 24) << r.trace;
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
