#include "run_program.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "euc_converter.h"
#include "jis_machine.h"
#include "tag_machine.h"

namespace {

std::string environment(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : fallback;
}

std::string read_file(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void write_file(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
}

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
        char name[] = "/tmp/filter-test-XXXXXX";
        if (mkdtemp(name) == nullptr) throw std::runtime_error("mkdtemp failed");
        path = name;
    }
    ~scratch_folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

}  // namespace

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
    std::string whole = "PROG=" + shell_quoted(prog) + " DIR=" + shell_quoted(scratch.path) +
                        " IN=" + shell_quoted(in) + " OUT=" + shell_quoted(out) +
                        " ERR=" + shell_quoted(err) + "\nexec <\"$IN\" >\"$OUT\" 2>\"$ERR\"\n" +
                        script;

    pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        setpgid(0, 0);
        signal(SIGPIPE, SIG_DFL);
        execl("/bin/sh", "sh", "-c", whole.c_str(), static_cast<char*>(nullptr));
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
        result.status = 128 + WTERMSIG(wait_status);
    }
    result.out = read_file(out);
    result.err = read_file(err);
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
    for (unsigned char c : text) {
        std::snprintf(digits, sizeof digits, "%02X", c);
        if (!out.empty()) out += ' ';
        out += digits;
    }
    return out;
}

std::string bytes(const std::string& hex_text) {
    std::string out;
    std::istringstream words(hex_text);
    std::string word;
    while (words >> word) out += static_cast<char>(std::stoi(word, nullptr, 16));
    return out;
}

std::string as_written(const char* text) {
    std::string out;
    for (; *text != '\0'; ++text) {
        if (*text == '\n') out += '\r';
        out += *text;
    }
    return out;
}

std::string banner(const std::string& name) {
    if (name == "WISPANE") return as_written(TAG_BANNER);
    if (name == "TREVOLK") return as_written(JIS_BANNER);
    if (name == "BALDORN") return as_written(EUC_BANNER);
    throw std::invalid_argument("no such program: " + name);
}

std::string error_report(const std::string& name, const std::string& what,
                         const std::string& reason) {
    return banner(name) + name + ": " + what + " error: " + reason + "\r\n";
}

bool command_works(const std::string& command) {
    static std::map<std::string, bool> works;
    auto known = works.find(command);
    if (known != works.end()) return known->second;
    bool result = std::system((command + " >/dev/null 2>&1").c_str()) == 0;
    works[command] = result;
    return result;
}
