// BALDORN's step over one EUC-JP character, for the program's two entries
// in euc.cc. It stands in an unnamed namespace, which no other file can
// call, so that the compiler may fit it into the loops that run it.
#ifndef EUC_EUC_RULES_H
#define EUC_EUC_RULES_H

#include "filter.h"
#include "jis_to_sjis.h"
#include "streams.h"

namespace {

constexpr uint8_t SINGLE_SHIFT_2 = 0x8E;  // a half-width katakana byte follows
constexpr uint8_t SINGLE_SHIFT_3 = 0x8F;  // a JIS X 0212 character follows
constexpr uint8_t FIRST_LEAD = 0xA1;      // 0xA1 to 0xFF lead a JIS X 0208 character

// Shift-JIS has no JIS X 0212: its characters are shown as the geta mark.
constexpr uint16_t GETA_MARK = 0x81AC;

// Converts one EUC-JP character that begins with `lead`, reading the rest
// of it from standard input. A character the input ends inside is not
// written.
void euc_step(uint8_t lead) {
    if (lead >= FIRST_LEAD) {
        int16_t second = read_byte();
        if (second == END_OF_INPUT) return;
        write_code(jis_to_sjis(static_cast<uint16_t>((lead & 0x7F) << 8 | (second & 0x7F))));
    } else if (lead == SINGLE_SHIFT_2) {
        int16_t katakana = read_byte();
        if (katakana == END_OF_INPUT) return;
        write_byte(static_cast<uint8_t>(katakana));
    } else if (lead == SINGLE_SHIFT_3) {
        if (read_byte() == END_OF_INPUT || read_byte() == END_OF_INPUT) return;
        write_code(GETA_MARK);
    } else {
        write_byte(lead);
    }
}

}  // namespace

#endif
