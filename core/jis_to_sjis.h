#ifndef CORE_JIS_TO_SJIS_H
#define CORE_JIS_TO_SJIS_H

#include <stdint.h>

// Converts a JIS X 0208 code (row byte high, cell byte low) to its Shift-JIS
// code (lead byte high, trail byte low). Defined for every 16-bit value:
// codes outside the 94 x 94 set go through the same arithmetic, wrapping at
// 16 bits.
uint16_t jis_to_sjis(uint16_t jis);

#endif
