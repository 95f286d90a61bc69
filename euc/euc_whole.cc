/*
 * Runs the shared step through run_filter in its WHOLE_INPUT mode, ignoring the argument.
 */
#include "euc_converter.h"
#include "euc_rules.h"
#include "filter.h"

int16_t euc_whole(int16_t) { return run_filter<input_reach::WHOLE_INPUT>(euc_step); }
