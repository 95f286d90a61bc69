// TREVOLK: converts 7-bit JIS text (ISO-2022-JP's escape form) to Shift-JIS.
#ifndef JIS_JIS_MACHINE_H
#define JIS_JIS_MACHINE_H

#include <stdint.h>

#include "filter.h"

// Written to the error stream before anything is read; the blank before the
// line feed is part of it.
constexpr char JIS_BANNER[] = "TREVOLK  Sample  max 3 kilo byte \n";

constexpr machine_state ST_ONE_BYTE = 0;    // each byte but ESC is copied
constexpr machine_state ST_TWO_BYTE = 1;    // each byte but ESC starts a JIS X 0208 pair
constexpr machine_state ST_ESC = 2;         // ESC is held
constexpr machine_state ST_ESC_DOLLAR = 3;  // ESC '$' is held
constexpr machine_state ST_ESC_PAREN = 4;   // ESC '(' is held
constexpr int16_t JIS_STATES = 5;

constexpr input_class CL_ESC = 0;     // 0x1B
constexpr input_class CL_DOLLAR = 1;  // '$'
constexpr input_class CL_B = 2;       // 'B'
constexpr input_class CL_PAREN = 3;   // '('
constexpr input_class CL_J = 4;       // 'J'
constexpr input_class CL_PLAIN = 5;   // every other byte, 0x00 to 0xFF
constexpr int16_t JIS_CLASSES = 6;

input_class classify_jis_byte(uint8_t byte);

extern const transition_cell jis_table[JIS_STATES][JIS_CLASSES];
extern const end_routine jis_end_table[JIS_STATES];

int16_t jis_main(int16_t argument_count);

#endif
