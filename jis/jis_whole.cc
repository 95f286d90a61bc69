/*
 * Runs jis_machine with the WHOLE_INPUT reach, takes no notice of its argument and returns the
 * run's result.
 */
#include "filter.h"
#include "jis_machine.h"
#include "jis_rules.h"

int16_t jis_whole(int16_t) { return run_transducer<jis_machine, input_reach::WHOLE_INPUT>(); }
