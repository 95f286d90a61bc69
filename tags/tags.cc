/*
 * Runs one tag_machine through two entries: tag_main writes the banner first, while tag_unlimited
 * writes none and reads without the limit.
 */
#include "tags.h"

#include "filter.h"
#include "program.h"
#include "streams.h"
#include "tags_rules.h"

// The name the build gives the executable.
static_assert(same_text(tags_program.name, FILTER_PROGRAM_NAME));

int16_t tag_main(int16_t) {
    write_error_text(TAG_BANNER);
    return run_transducer<tag_machine>();
}

int16_t tag_unlimited(int16_t) { return run_transducer<tag_machine, input_reach::UNLIMITED>(); }
