// The converters against glibc's iconv on real Japanese text: the UTF-8
// texts in tests/data are encoded by iconv, converted by our program and by
// iconv, and the two Shift-JIS results must be the same bytes (ours with each
// line feed as CR LF).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "run_program.h"

namespace {

std::string data_path(const std::string& name) {
    return std::string(FILTER_TEST_DATA_DIR) + "/" + name;
}

// What `iconv -f from -t to` makes of `input`; an empty string when it fails.
std::string iconv(const std::string& from, const std::string& to, const std::string& input) {
    std::string path = temporary_folder() + "/filter-peer-XXXXXX";
    char* name = path.data();
    int fd = mkstemp(name);
    if (fd < 0) return "";
    FILE* file = fdopen(fd, "wb");
    std::fwrite(input.data(), 1, input.size(), file);
    std::fclose(file);
    std::string command = "iconv -f " + from + " -t " + to + " " + name;
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buffer[4096];
    size_t got;
    while (pipe != nullptr && (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        out.append(buffer, got);
    }
    int status = pipe != nullptr ? pclose(pipe) : -1;
    std::remove(name);
    return status == 0 ? out : "";
}

TEST(peers, trevolk_agrees_with_iconv_on_iso_2022_jp_text) {
    const std::string utf8 = read_file(data_path("jis_peer.txt"));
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
    ASSERT_FALSE(expected.empty());

    ASSERT_EQ(hex(expected.substr(0, 6)), "90 7D 8F 91 8A D9");  // 図書館
    expect_filter("TREVOLK", {{jis, as_written(expected), 0, "the text in ISO-2022-JP"}});
}

TEST(peers, baldorn_agrees_with_iconv_on_euc_jp_text_with_half_width_katakana) {
    const std::string utf8 = read_file(data_path("euc_peer.txt"));
    ASSERT_FALSE(utf8.empty());
    const std::string euc = iconv("UTF-8", "EUC-JP", utf8);
    ASSERT_FALSE(euc.empty()) << "iconv cannot encode the text as EUC-JP";
    ASSERT_NE(euc.find('\x8e'), std::string::npos) << "no half-width katakana in the text";
    const std::string expected = iconv("EUC-JP", "SHIFT_JIS", euc);
    ASSERT_FALSE(expected.empty());

    expect_filter("BALDORN", {{euc, as_written(expected), 0, "the text in EUC-JP"}});
}

}  // namespace
