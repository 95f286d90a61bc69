// BALDORN: converts EUC-JP text to Shift-JIS.
#ifndef EUC_EUC_H
#define EUC_EUC_H

#include <stdint.h>

// Written to the error stream before anything is read; the blank before the
// line feed is part of it.
constexpr char EUC_BANNER[] = "BALDORN  Sample  max 3 kilo byte \n";
// Written after the banner when arguments are given; then nothing is read.
constexpr char EUC_USAGE[] = "BALDORN  < in-file > out-file [CR}\n";

int16_t euc_main(int16_t argument_count);

// BALDORN's rules over all of standard input, with no banner and no input
// limit: the unlimited path, which zentai runs. It takes no notice of its
// argument count.
int16_t euc_unlimited(int16_t argument_count);

#endif
