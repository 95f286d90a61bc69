// BALDORN: converts EUC-JP text to Shift-JIS.
#ifndef EUC_EUC_H
#define EUC_EUC_H

#include <stdint.h>

#include "program.h"

// Written to the error stream before anything is read; the blank before the
// line feed is part of it.
constexpr char EUC_BANNER[] = "BALDORN  Sample  max 3 kilo byte \n";

int16_t euc_main(int16_t argument_count);
int16_t euc_unlimited(int16_t argument_count);

inline constexpr filter_program euc_program = {"BALDORN", EUC_BANNER, euc_main, euc_unlimited};

#endif
