/*
 * Writes the banner before the transducer starts, so that even empty input gets it.
 */
#include "tag_machine.h"

#include "filter.h"
#include "streams.h"
#include "tag_rules.h"

int16_t tag_main(int16_t) {
    write_error_text(TAG_BANNER);
    return run_transducer<tag_machine>();
}
