/*
 * Runs tag_machine with the WHOLE_INPUT reach and, unlike tag_main, writes no banner first.
 */
#include "filter.h"
#include "tag_machine.h"
#include "tag_rules.h"

int16_t tag_whole(int16_t) { return run_transducer<tag_machine, input_reach::WHOLE_INPUT>(); }
