// The Windows build's own test of its system file (tests/windows/), which
// lies beside the programs and runs through the same runner.
#include <gtest/gtest.h>

#include <string>

#include "run_program.h"

namespace {

TEST(windows_system, reports_the_codes_and_texts_of_failed_requests) {
    if (!testing_windows_build()) GTEST_SKIP() << "only for the Windows build";
    // $PROG is the runner and a program's path: the test lies beside it. In
    // German, which Wine has texts in, the texts must still come in English.
    run_result r = run_script(built_programs().front(),
                              "export LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8\n"
                              "exec ${PROG%/*}/system_windows_test.exe",
                              "");
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
}

}  // namespace
