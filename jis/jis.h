// TREVOLK: converts 7-bit JIS text (ISO-2022-JP's escape form) to Shift-JIS.
#ifndef JIS_JIS_H
#define JIS_JIS_H

#include <stdint.h>

// Written to the error stream before anything is read; the blank before the
// line feed is part of it.
constexpr char JIS_BANNER[] = "TREVOLK  Sample  max 3 kilo byte \n";

int16_t jis_main(int16_t argument_count);

// TREVOLK's rules over all of standard input, with no banner and no input
// limit: the unlimited path, which zentai runs. It takes no notice of its
// argument count.
int16_t jis_unlimited(int16_t argument_count);

#endif
