/*
 * Runs the same table-driven machine from two entries, one input-limited and one not.
 */
#include "jis.h"

#include "filter.h"
#include "jis_rules.h"
#include "program.h"
#include "streams.h"

// The name the build gives the executable.
static_assert(same_text(jis_program.name, FILTER_PROGRAM_NAME));

int16_t jis_main(int16_t) {
    write_error_text(JIS_BANNER);
    return run_transducer<jis_machine>();
}

// No banner here: check_unlimited fails if a successful run writes to the error stream.
int16_t jis_unlimited(int16_t) { return run_transducer<jis_machine, input_reach::UNLIMITED>(); }
