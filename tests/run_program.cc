/*
 * Runs the built programs under /bin/sh with files as their streams, and checks what comes out.
 * Entries made by the test files fill one table of banners, samples and models, and the expected
 * texts are derived from it. A run gets a scratch folder and a process group of its own; output,
 * error stream, trace and status are collected before the folder is removed. The expect functions
 * build on these runs and take their expected bytes from the caller, from a model or from Python's
 * codecs. Facts of the build come from a file, and places and platform from environment variables
 * with fallbacks.
 */
#include "run_program.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace {

// A variable that is set but empty counts as unset, so the fallback applies to both.
std::string environment(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : fallback;
}

void write_file(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
}

// Within single quotes the shell takes everything literally but the quote itself, so that one
// closes the word, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string shell_quoted(const std::string& word) {
    std::string out = "'";
    for (char c : word) {
        if (c == '\'') {
            out += "'\\''";
        } else {
            out += c;
        }
    }
    return out + "'";
}

struct scratch_folder {
    std::string path;
    scratch_folder() {
        std::string name = temporary_folder() + "/filter-test-XXXXXX";
        // mkdtemp writes the real name over the X's in place, so the path may be taken from `name`
        // only after the call.
        if (mkdtemp(name.data()) == nullptr) throw std::runtime_error("mkdtemp failed in " + name);
        path = name;
    }
    ~scratch_folder() {
        // The overload with an error code does not throw for a file that cannot be removed; an
        // exception leaving a destructor would end the whole test run.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

struct entered_program {
    std::string banner;
    std::string sample;
    model::routine model;
};

// The programs that the test files entered, by name.
std::map<std::string, entered_program>& entered_programs() {
    // Built at the first call, so a program_entry constructed while another file's statics are
    // being initialised finds the map ready, whatever the order of the files.
    static std::map<std::string, entered_program> programs;
    return programs;
}

// A missing entry is recorded as a test failure and gives null, which the callers turn into an
// empty text, so the run goes on to its other checks.
const entered_program* entered(const std::string& name) {
    auto found = entered_programs().find(name);
    if (found != entered_programs().end()) return &found->second;
    ADD_FAILURE() << name << " is built, but no test file enters it with a program_entry";
    return nullptr;
}

// Bytes in hexadecimal between double quotes. Appended piece by piece: g++
// 12 at -O3 warns (-Wrestrict) on "\"" + std::string, inside its own memcpy,
// for no real overlap.
std::string quoted_hex(const std::string& text) {
    std::string out = "\"";
    out += hex(text);
    out += '"';
    return out;
}

// The bytes for a failure message: all of them in hexadecimal when they are
// few, else their number and where they first differ from `other`.
std::string shown(const std::string& text, const std::string& other) {
    constexpr size_t FEW = 48;
    if (text.size() <= FEW) return quoted_hex(text);
    // With both ends given, the comparison stops at the shorter text. If `text` is a prefix of
    // `other`, the position equals its size, which substr accepts and answers with nothing.
    size_t at =
        std::mismatch(text.begin(), text.end(), other.begin(), other.end()).first - text.begin();
    return std::to_string(text.size()) + " bytes, from byte " + std::to_string(at) + ": " +
           quoted_hex(text.substr(at, 16));
}

}  // namespace

std::string read_file(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string temporary_folder() { return environment("TMPDIR", "/tmp"); }

// The file is read once, at the first call. A missing or empty one ends the process, since without
// it there would be no programs to test and nothing to fail. The "=" is part of what is compared,
// so that a key does not match a longer one that starts alike; an unknown key gives an empty text.
std::string build_fact(const std::string& key) {
    static const std::string facts = read_file(FILTER_FACTS);
    if (facts.empty()) {
        std::fprintf(stderr, "no facts of the build in %s\n", FILTER_FACTS);
        std::exit(1);
    }
    std::istringstream lines(facts);
    const std::string start = key + "=";
    std::string line;
    while (std::getline(lines, line)) {
        if (line.compare(0, start.size(), start) == 0) return line.substr(start.size());
    }
    return "";
}

std::vector<std::string> built_programs() {
    std::vector<std::string> names;
    std::istringstream list(build_fact("programs"));
    std::string name;
    while (list >> name) names.push_back(name);
    return names;
}

// The sample is repeated whole until it has at least 400 bytes: one of 150 bytes is entered as
// 450. It must not be empty, or the loop would never end. A second entry under the same name
// replaces the first.
program_entry::program_entry(const char* name, const char* banner, const std::string& sample,
                             model::routine model) {
    std::string input;
    while (input.size() < 400) input += sample;
    entered_programs()[name] = {banner, input, model};
}

bool answers_arguments_with_usage(const std::string& name) {
    std::string arguments = build_fact(name + ".arguments");
    EXPECT_TRUE(arguments == "usage" || arguments == "ignored")
        << name << ": arguments recorded as \"" << arguments << "\"";
    return arguments == "usage";
}

// A CR goes before every LF, even one that has a CR already: "a\r\n" would become "a\r\r\n". The
// text passed in should therefore have bare LFs.
std::string as_written(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// The input goes through a file because popen gives a pipe in one direction only. An empty result
// means either failure or no output, so callers that need text must check for it.
std::string command_output(const std::string& command, const std::string& input) {
    std::string path = temporary_folder() + "/filter-input-XXXXXX";
    char* name = path.data();
    int fd = mkstemp(name);
    if (fd < 0) return "";
    FILE* file = fdopen(fd, "wb");
    std::fwrite(input.data(), 1, input.size(), file);
    // Closing flushes the buffered bytes; the command must not start before they are in the file.
    std::fclose(file);
    FILE* pipe = popen((command + " < " + name).c_str(), "r");
    std::string out;
    char buffer[4096];
    size_t got;
    while (pipe != nullptr && (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        out.append(buffer, got);
    }
    // pclose waits for the command to end, so the file it reads is removed only afterwards. Output
    // of a command that failed is dropped, even if some had come.
    int status = pipe != nullptr ? pclose(pipe) : -1;
    std::remove(name);
    return status == 0 ? out : "";
}

std::string iconv(const std::string& from, const std::string& to, const std::string& input) {
    return command_output("iconv -f " + from + " -t " + to, input);
}

std::string program_path(const std::string& name) {
    return environment("FILTER_BIN_DIR", FILTER_DEFAULT_BIN_DIR) + "/" + name +
           environment("FILTER_EXE_SUFFIX", "");
}

bool testing_windows_build() { return environment("FILTER_PLATFORM", "") == "windows"; }

std::string per_platform(const std::string& posix, const std::string& windows) {
    return testing_windows_build() ? windows : posix;
}

run_result run_script(const std::string& name, const std::string& script, const std::string& input,
                      int seconds) {
    scratch_folder scratch;
    const std::string in = scratch.path + "/in";
    const std::string out = scratch.path + "/out";
    const std::string err = scratch.path + "/err";
    write_file(in, input);
    // $PROG is used unquoted, so that a runner before the path splits off.
    std::string path = program_path(name);
    if (path.find_first_of(" \t\n'\"") != std::string::npos) {
        throw std::runtime_error("a program path with blanks or quotes: " + path);
    }
    std::string runner = environment("FILTER_RUNNER", "");
    std::string prog = runner.empty() ? path : runner + " " + path;
    // The assignments stand on a line of their own, so they are set before the next line uses
    // them. An exec with only redirections changes the shell's own streams: the script inherits
    // them, and may still redirect them for a command.
    std::string whole = "PROG=" + shell_quoted(prog) + " DIR=" + shell_quoted(scratch.path) +
                        " IN=" + shell_quoted(in) + " OUT=" + shell_quoted(out) +
                        " ERR=" + shell_quoted(err) + "\nexec <\"$IN\" >\"$OUT\" 2>\"$ERR\"\n" +
                        script;

    pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        // The child leads a group of its own, so that a kill of -child reaches what the script
        // started and not the test process.
        setpgid(0, 0);
        // An ignored signal stays ignored across exec. Were SIGPIPE ignored in the test process,
        // the program would inherit that and get a write error instead of ending by the signal.
        signal(SIGPIPE, SIG_DFL);
        execl("/bin/sh", "sh", "-c", whole.c_str(), static_cast<char*>(nullptr));
        // Reached only if the shell cannot be started; _exit leaves out the exit handlers and
        // stdio buffers copied from the test process.
        _exit(127);
    }
    run_result result;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int wait_status = 0;
    for (;;) {
        pid_t done = waitpid(child, &wait_status, WNOHANG);
        if (done == child) break;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(-child, SIGKILL);
            // This wait blocks, but SIGKILL cannot be caught, and it reaps the child. The status
            // then comes out as 128 + 9 = 137, with timed_out set.
            waitpid(child, &wait_status, 0);
            result.timed_out = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    kill(-child, SIGKILL);  // whatever the script left running
    if (WIFEXITED(wait_status)) {
        result.status = WEXITSTATUS(wait_status);
    } else if (WIFSIGNALED(wait_status)) {
        // The shell's own convention, so a signal gives the same number whether the program
        // replaced the shell by exec or ran under it: SIGPIPE, 13, gives 141.
        result.status = 128 + WTERMSIG(wait_status);
    }
    result.out = read_file(out);
    result.err = read_file(err);
    // Empty unless the script wrote a file of this name into $DIR.
    result.trace = read_file(scratch.path + "/trace");
    return result;
}

run_result run_program(const std::string& name, const std::string& input,
                       const std::vector<std::string>& arguments) {
    std::string script = "exec $PROG";
    for (const std::string& word : arguments) {
        // Appended piece by piece: g++ 12 at -O3 warns (-Wrestrict) on
        // " " + std::string, inside its own memcpy, for no real overlap.
        script += ' ';
        script += shell_quoted(word);
    }
    return run_script(name, script, input);
}

std::string hex(const std::string& text) {
    std::string out;
    char digits[4];
    // Unsigned, because a negative char would be widened with its sign and 0x81 would print as
    // FFFFFF81, cut to fit the buffer.
    for (unsigned char c : text) {
        std::snprintf(digits, sizeof digits, "%02X", c);
        if (!out.empty()) out += ' ';
        out += digits;
    }
    return out;
}

// The reverse of hex: "0D 0A" gives two bytes. Blanks separate the bytes, so "0D0A" would be one
// number, of which only the low byte is kept; a word that does not start as a hexadecimal number
// makes stoi throw.
std::string bytes(const std::string& hex_text) {
    std::string out;
    std::istringstream words(hex_text);
    std::string word;
    while (words >> word) out += static_cast<char>(std::stoi(word, nullptr, 16));
    return out;
}

std::string operator""_hex(const char* hex_text, size_t size) {
    return bytes(std::string(hex_text, size));
}

std::string banner(const std::string& name) {
    const entered_program* p = entered(name);
    return p != nullptr ? as_written(p->banner) : "";
}

std::string sample_input(const std::string& name) {
    const entered_program* p = entered(name);
    return p != nullptr ? p->sample : "";
}

// The model sees the text only up to the first 0x1A byte and without any CR: "a\r\nb\x1a" followed
// by more is modelled as "a\nb".
std::string modelled(const std::string& name, const std::string& input) {
    const entered_program* p = entered(name);
    if (p == nullptr) return "";
    std::string text;
    for (char c : input) {
        if (c == '\x1a') break;
        if (c != '\r') text += c;
    }
    return p->model(text, model::UNLIMITED).out;
}

std::string error_report(const std::string& name, const std::string& what,
                         const std::string& reason) {
    return banner(name) + name + ": " + what + " error: " + reason + "\r\n";
}

// The C libraries word EIO differently: glibc has the first text, musl the second.
std::vector<std::string> eio_texts() {
    if (testing_windows_build()) return {"Not ready"};
    return {"Input/output error", "I/O error"};
}

// Call and handle are joined without a blank: a refused write reads like "write1 1024 -1 ENOSPC".
std::string traced_request::text() const {
    std::string out =
        call + std::to_string(handle) + " " + std::to_string(asked) + " " + std::to_string(got);
    if (!error.empty()) out += " " + error;
    return out;
}

// The greedy middle part runs to the last ", number) = ", so commas and brackets in the traced
// data do not pass for the size asked. Lines of another form, such as the exit line, are skipped.
// The file name is there only under strace -y, and the error name only after a failed call;
// otherwise those fields are empty.
std::vector<traced_request> traced_requests(const std::string& trace) {
    // A line may start with the process that made the call, when strace
    // follows more than one.
    static const std::regex line(
        "^(?:\\[pid +\\d+\\] )?(read|write)\\((\\d+)(?:<([^>]*)>)?, .*, (\\d+)\\) += "
        "(-?\\d+)(?: ([A-Z]+))?");
    std::vector<traced_request> requests;
    std::istringstream lines(trace);
    std::string text;
    while (std::getline(lines, text)) {
        std::smatch m;
        if (!std::regex_search(text, m, line)) continue;
        requests.push_back({m[1], std::stoi(m[2]), m[3], std::stol(m[4]), std::stol(m[5]), m[6]});
    }
    return requests;
}

// The answer is kept for each command text, so tests that ask for the same tool start it only once
// per process.
bool command_works(const std::string& command) {
    static std::map<std::string, bool> works;
    auto known = works.find(command);
    if (known != works.end()) return known->second;
    bool result = std::system((command + " >/dev/null 2>&1").c_str()) == 0;
    works[command] = result;
    return result;
}

void expect_runs(const std::string& name, const std::vector<std::string>& arguments,
                 const std::string& error_stream, const std::vector<io_case>& cases,
                 const char* file, int line) {
    // Adds the caller's file and line to failures reported below, which would otherwise point only
    // into this function.
    testing::ScopedTrace trace(file, line, "these cases");
    for (size_t i = 0; i < cases.size(); ++i) {
        const io_case& c = cases[i];
        std::ostringstream where;
        where << name;
        for (const std::string& argument : arguments) where << " " << argument;
        where << ", case " << i + 1 << ": ";
        if (c.what != nullptr) {
            where << c.what;
        } else {
            where << "input " << shown(c.input, c.input);
        }
        run_result r = run_program(name, c.input, arguments);
        // Compared by hand rather than by EXPECT_EQ, so that the bytes appear in hexadecimal, and
        // long outputs from where the two differ.
        if (r.out != c.output) {
            ADD_FAILURE() << where.str() << "\n  output   " << shown(r.out, c.output)
                          << "\n  expected " << shown(c.output, r.out);
        }
        EXPECT_EQ(r.err, error_stream) << where.str();
        EXPECT_EQ(r.status, c.status) << where.str();
    }
}

void expect_zentai(const std::string& name, const std::vector<io_case>& cases, const char* file,
                   int line) {
    expect_runs("zentai", {name}, "", cases, file, line);
}

std::string repeated(const std::string& piece, size_t times) {
    std::string out;
    for (size_t i = 0; i < times; ++i) out += piece;
    return out;
}

// One input per edge holds it 35 times, after 0 to 34 bytes of a two-byte filler: at 5, two whole
// fillers and the first byte of a third come before it. An odd distance thus also puts the edge
// after half a character. Twenty fillers separate it from the next piece, and the model gives the
// expected output.
void expect_zentai_at_run_edges(const std::string& name, const std::string& before,
                                const std::string& filler, const std::vector<std::string>& edges,
                                const char* file, int line) {
    for (const std::string& edge : edges) {
        std::string input = before;
        for (size_t at = 0; at <= 34; ++at) {
            input +=
                repeated(filler, at / 2) + filler.substr(0, at % 2) + edge + repeated(filler, 20);
        }
        expect_runs("zentai", {name}, "", {{input, modelled(name, input), 0, hex(edge).c_str()}},
                    file, line);
    }
}

// The script itself comes in on standard input. If Python or its test package lacks the file, the
// command fails and the result is empty.
std::string python_test_text(const std::string& codec) {
    return command_output("python3 - 2>/dev/null",
                          "import os, sys, test\n"
                          "path = os.path.join(os.path.dirname(test.__file__), 'cjkencodings', '" +
                              codec + ".txt')\nsys.stdout.buffer.write(open(path, 'rb').read())\n");
}

// The text needs standard input here, so the script is passed with -c. Bytes that cannot be
// decoded, or characters that Shift-JIS lacks, raise an error and give an empty result.
std::string python_sjis(const std::string& codec, const std::string& text) {
    return command_output(
        "python3 -c \"import sys; sys.stdout.buffer.write("
        "sys.stdin.buffer.read().decode('" +
            codec + "').encode('shift_jis'))\" 2>/dev/null",
        text);
}

// More than 500 bytes repeated 120 times make an input of over 60,000 bytes. Python keeps the line
// feeds as they are, so as_written adds the CRs before the comparison. A failed ASSERT leaves only
// this function; the calling test goes on.
void expect_zentai_on_python_text(const std::string& name, const std::string& codec,
                                  const char* file, int line) {
    const std::string text = python_test_text(codec);
    ASSERT_GT(text.size(), 500u) << codec;
    const std::string long_text = repeated(text, 120);
    const std::string expected = python_sjis(codec, long_text);
    ASSERT_FALSE(expected.empty()) << codec;
    expect_runs("zentai", {name}, "", {{long_text, as_written(expected), 0, codec.c_str()}}, file,
                line);
}
