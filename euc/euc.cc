#include "euc.h"

#include "euc_rules.h"
#include "filter.h"
#include "program.h"
#include "streams.h"

// The name the build gives the executable.
static_assert(same_text(euc_program.name, FILTER_PROGRAM_NAME));

// Written after the banner when arguments are given; then nothing is read.
constexpr char EUC_USAGE[] = "BALDORN  < in-file > out-file [CR}\n";

int16_t euc_main(int16_t argument_count) {
    write_error_text(EUC_BANNER);
    if (argument_count > 1) {
        write_error_text(EUC_USAGE);
        end_process(STATUS_USAGE);
    }
    return run_filter(euc_step);
}

int16_t euc_unlimited(int16_t) { return run_filter<input_reach::UNLIMITED>(euc_step); }
