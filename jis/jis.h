// TREVOLK: converts 7-bit JIS text (ISO-2022-JP's escape form) to Shift-JIS.
#ifndef JIS_JIS_H
#define JIS_JIS_H

#include <stdint.h>

#include "program.h"

// Written to the error stream before anything is read; the blank before the
// line feed is part of it.
constexpr char JIS_BANNER[] = "TREVOLK  Sample  max 3 kilo byte \n";

int16_t jis_main(int16_t argument_count);
int16_t jis_unlimited(int16_t argument_count);

inline constexpr filter_program jis_program = {"TREVOLK", JIS_BANNER, jis_main, jis_unlimited};

#endif
