// WISPANE: replaces every HTML tag by one space.
#ifndef TAGS_TAGS_H
#define TAGS_TAGS_H

#include <stdint.h>

// Written to the error stream before anything is read; the two blanks
// before the line feed are part of it.
constexpr char TAG_BANNER[] = "WISPANE  Sample  max 3 kilo byte  \n";

int16_t tag_main(int16_t argument_count);

// WISPANE's rules over all of standard input, with no banner and no input
// limit: the unlimited path, which zentai runs. It takes no notice of its
// argument count.
int16_t tag_unlimited(int16_t argument_count);

#endif
