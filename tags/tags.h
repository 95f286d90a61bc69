// WISPANE: replaces every HTML tag by one space.
#ifndef TAGS_TAGS_H
#define TAGS_TAGS_H

#include <stdint.h>

#include "program.h"

// Written to the error stream before anything is read; the two blanks
// before the line feed are part of it.
constexpr char TAG_BANNER[] = "WISPANE  Sample  max 3 kilo byte  \n";

int16_t tag_main(int16_t argument_count);
int16_t tag_unlimited(int16_t argument_count);

inline constexpr filter_program tags_program = {"WISPANE", TAG_BANNER, tag_main, tag_unlimited};

#endif
