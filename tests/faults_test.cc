// Failures of the streams: each is reported on the error stream after the
// banner and ends the run with status 2; nothing is taken for success.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "run_program.h"

namespace {

class stream_faults : public each_program {
   protected:
    bool is_io_error_report(const std::string& err, const std::string& what) {
        for (const std::string& reason : eio_texts()) {
            if (err == error_report(name, what, reason)) return true;
        }
        return false;
    }
};

TEST_P(stream_faults, a_refused_write_is_reported) {
    struct write_case {
        const char* script;
        std::string reason;
        size_t input_size;
    };
    // Wine's texts are its own, shorter than those of Windows.
    const std::string disk_full = per_platform("No space left on device", "Disk full");
    const write_case cases[] = {
        {"exec $PROG >/dev/full", disk_full, 10},
        {"exec $PROG >/dev/full", disk_full, 5000},  // the limit too: still 2
        {"exec $PROG >&-", per_platform("Bad file descriptor", "Invalid handle"), 10},
        // In English whatever the user's language, as the rest of the line.
        {"export LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8\nexec $PROG >/dev/full", disk_full, 10},
    };
    for (const write_case& c : cases) {
        run_result r = run_script(name, c.script, std::string(c.input_size, 'a'));
        EXPECT_FALSE(r.timed_out);
        EXPECT_EQ(r.err, error_report(name, "write", c.reason)) << c.script;
        EXPECT_EQ(r.status, 2) << c.script;
    }
}

TEST_P(stream_faults, a_failed_read_is_reported) {
    struct read_case {
        const char* script;
        std::string reason;
    };
    // Wine opens its working folder on the free descriptor 0, so a closed
    // input reaches a Windows program as a folder, which cannot be read.
    const read_case cases[] = {
        {"exec $PROG <&-", per_platform("Bad file descriptor", "Invalid function")},
        {"exec $PROG </", per_platform("Is a directory", "Invalid function")},
    };
    for (const read_case& c : cases) {
        run_result r = run_script(name, c.script, "");
        EXPECT_EQ(r.out, "") << c.script;
        EXPECT_EQ(r.err, error_report(name, "read", c.reason)) << c.script;
        EXPECT_EQ(r.status, 2) << c.script;
    }
}

TEST_P(stream_faults, a_full_or_closed_error_stream_changes_nothing) {
    for (const char* script : {"exec $PROG 2>/dev/full", "exec $PROG 2>&-"}) {
        run_result r = run_script(name, script, "abc\n");
        EXPECT_EQ(r.out, "abc\r\n") << script;
        EXPECT_EQ(r.status, 0) << script;
        r = run_script(name, script, std::string(3001, 'a'));
        EXPECT_EQ(r.out, std::string(3000, 'a')) << script;
        EXPECT_EQ(r.status, 3) << script;
    }
}

TEST_P(stream_faults, ends_by_sigpipe_when_its_reader_is_gone) {
    run_result r = run_script(name, R"(exec 3>&1
( sleep 0.3; $PROG; echo "status $?" >&3 ) | true)",
                              "abc\n");
    EXPECT_FALSE(r.timed_out);
    if (testing_windows_build()) {
        // Windows has no SIGPIPE: the write fails, and is reported as any other.
        EXPECT_EQ(r.out, "status 2\n");
        EXPECT_EQ(r.err, error_report(name, "write", "Pipe not connected"));
        return;
    }
    EXPECT_EQ(r.out, "status 141\n");
}

TEST_P(stream_faults, an_interrupted_read_is_repeated) {
    REQUIRE_STRACE();
    run_result r = run_script(
        name, R"(exec strace -o /dev/null -P "$IN" -e inject=read:error=EINTR:when=1..2 $PROG)",
        std::string(2000, 'a') + "\n");
    EXPECT_EQ(r.out, std::string(2000, 'a') + "\r\n");
    EXPECT_EQ(r.err, banner(name));
    EXPECT_EQ(r.status, 0);
}

TEST_P(stream_faults, an_input_error_ends_the_input_after_what_was_read) {
    REQUIRE_STRACE();
    run_result r = run_script(
        name, R"(exec strace -o /dev/null -P "$IN" -e inject=read:error=EIO:when=2 $PROG)",
        std::string(1500, 'a'));
    EXPECT_EQ(r.out, std::string(1024, 'a'));
    EXPECT_TRUE(is_io_error_report(r.err, "read")) << r.err;
    EXPECT_EQ(r.status, 2);
}

TEST_P(stream_faults, an_interrupted_or_short_write_is_continued) {
    REQUIRE_STRACE();
    std::string input = std::string(1500, 'a') + std::string(1500, 'b');
    run_result r = run_script(
        name, R"(exec strace -o /dev/null -P "$OUT" -e inject=write:error=EINTR:when=1..3 $PROG)",
        input);
    EXPECT_EQ(r.out, input);
    EXPECT_EQ(r.status, 0);
    // An injected short write takes one byte without writing it: what comes
    // out shows that each request went on with the rest of its bytes.
    r = run_script(name,
                   R"(exec strace -o /dev/null -P "$OUT" -e inject=write:retval=1:when=1..5 $PROG)",
                   input);
    EXPECT_EQ(r.out, input.substr(5, 1019) + input.substr(1024, 1024) + input.substr(2048));
    EXPECT_EQ(r.err, banner(name));
    EXPECT_EQ(r.status, 0);
}

TEST_P(stream_faults, a_write_error_after_a_short_write_is_reported) {
    REQUIRE_STRACE();
    run_result r = run_script(
        name,
        R"(exec strace -o /dev/null -P "$OUT" -e inject=write:retval=1:when=1 -e inject=write:error=EIO:when=2 $PROG)",
        std::string(3000, 'a'));
    EXPECT_EQ(r.out, std::string(1024, 'a') + std::string(952, 'a'));
    EXPECT_TRUE(is_io_error_report(r.err, "write")) << r.err;
    EXPECT_EQ(r.status, 2);
}

// A write that takes no byte and gives no error would be repeated for ever:
// it is a failure like any other.
TEST_P(stream_faults, a_write_that_takes_no_byte_is_reported) {
    SKIP_ON_WINDOWS("Wine repeats a write that took nothing; windows_pipes has the Windows case");
    REQUIRE_STRACE();
    run_result r = run_script(
        name, R"(exec strace -o /dev/null -P "$OUT" -e inject=write:retval=0:when=1 $PROG)",
        "abc\n", 10);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(is_io_error_report(r.err, "write")) << r.err;
    EXPECT_EQ(r.status, 2);
}

// A character device takes each byte in a request of its own: the first
// refusal, not a later one, is the one reported.
TEST_P(stream_faults, the_first_write_error_is_the_one_reported) {
    REQUIRE_STRACE();
    run_result r = run_script(
        name,
        R"(exec strace -o /dev/null -P /dev/full -e inject=write:error=EIO:when=1 $PROG >/dev/full)",
        "abc\n");
    EXPECT_TRUE(is_io_error_report(r.err, "write")) << r.err;
    EXPECT_EQ(r.status, 2);
}

INSTANTIATE_TEST_SUITE_P(filters, stream_faults, testing::ValuesIn(built_programs()));

// The buffer rules, as the system sees them.
class buffering : public each_program {
   protected:
    // The sizes of the requests on handle `fd` that `script` made, traced by
    // strace into $DIR/trace. Wine hands a Windows program's requests to the
    // system on descriptors of its own: there they are told by the file that
    // strace names (-y), which ends in `windows_file`.
    std::vector<int> requests(const std::string& call, int fd, std::string script,
                              const std::string& input, run_result& r,
                              const std::string& windows_file) {
        if (testing_windows_build()) {
            script = std::regex_replace(script, std::regex("strace "), "strace -y ");
        }
        r = run_script(name, script, input);
        std::vector<int> sizes;
        for (const traced_request& t : traced_requests(r.trace)) {
            bool on_handle =
                testing_windows_build() ? t.file.ends_with(windows_file) : t.handle == fd;
            if (t.call == call && on_handle) sizes.push_back(static_cast<int>(t.got));
        }
        return sizes;
    }
};

TEST_P(buffering, hands_files_and_pipes_1024_bytes_at_a_time) {
    REQUIRE_STRACE();
    run_result r;
    const char* trace = R"(strace -o "$DIR/trace" -e trace=read,write $PROG)";
    // Output: when the 1025th and 2049th bytes arrive, then at the end.
    EXPECT_EQ(requests("write", 1, trace, std::string(2500, 'a'), r, "/out"),
              (std::vector<int>{1024, 1024, 452}));
    EXPECT_EQ(r.out, std::string(2500, 'a'));
    // The error stream, when it is a file: the banner in one request at the end.
    EXPECT_EQ(requests("write", 2, trace, "", r, "/err"),
              std::vector<int>{static_cast<int>(banner(name).size())});
    // Input: requests of 1024, and none after the byte that ends the run.
    // Wine reads a disk file until a request is filled or the file ends: the
    // short third request is followed by one more read of Wine's own.
    std::vector<int> reads{1024, 1024, 452, 0};
    if (testing_windows_build()) reads = {1024, 1024, 452, 0, 0};
    EXPECT_EQ(requests("read", 0, trace, std::string(2500, 'a'), r, "/in"), reads);
    EXPECT_EQ(requests("read", 0, trace, std::string(64 * 1024, 'a'), r, "/in"),
              (std::vector<int>{1024, 1024, 1024}));
    EXPECT_EQ(r.status, 3);
}

TEST_P(buffering, writes_a_character_device_byte_by_byte) {
    REQUIRE_STRACE();
    run_result r;
    std::vector<int> sizes =
        requests("write", 1, R"(strace -o "$DIR/trace" -e trace=write $PROG >/dev/null)", "ab\n", r,
                 "/dev/null");
    EXPECT_EQ(sizes, (std::vector<int>{1, 1, 1, 1}));
    sizes = requests("write", 2, R"(strace -o "$DIR/trace" -e trace=write $PROG 2>/dev/null)", "",
                     r, "/dev/null");
    EXPECT_EQ(sizes, std::vector<int>(banner(name).size(), 1));
}

INSTANTIATE_TEST_SUITE_P(filters, buffering, testing::ValuesIn(built_programs()));

}  // namespace
