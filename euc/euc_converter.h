// BALDORN: converts EUC-JP text to Shift-JIS.
#ifndef EUC_EUC_CONVERTER_H
#define EUC_EUC_CONVERTER_H

#include <stdint.h>

// Converts one EUC-JP character that begins with `lead`, reading the rest
// of it from standard input. A character the input ends inside is not
// written.
void euc_step(uint8_t lead);

int16_t euc_main(int16_t argument_count);

#endif
