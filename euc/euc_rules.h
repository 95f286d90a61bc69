// BALDORN's step over one EUC-JP character, for the program's two entries
// in euc.cc. It stands in an unnamed namespace, which no other file can
// call, so that the compiler may fit it into the loops that run it.
#ifndef EUC_EUC_RULES_H
#define EUC_EUC_RULES_H

#include "filter.h"
#include "jis_to_sjis.h"
#include "runs.h"
#include "streams.h"

namespace {

constexpr uint8_t SINGLE_SHIFT_2 = 0x8E;  // a half-width katakana byte follows
constexpr uint8_t SINGLE_SHIFT_3 = 0x8F;  // a JIS X 0212 character follows
constexpr uint8_t FIRST_LEAD = 0xA1;      // 0xA1 to 0xFF lead a JIS X 0208 character

// Shift-JIS has no JIS X 0212: its characters are shown as the geta mark.
constexpr uint16_t GETA_MARK = 0x81AC;

// The bits of each byte of a JIS X 0208 character that make its JIS code.
constexpr uint8_t JIS_BITS = 0x7F;

// What a character that begins with `lead` is.
enum class euc_character { TWO_BYTE, KATAKANA, JIS_X_0212, ONE_BYTE };

constexpr euc_character euc_character_of(uint8_t lead) {
    if (lead >= FIRST_LEAD) return euc_character::TWO_BYTE;
    if (lead == SINGLE_SHIFT_2) return euc_character::KATAKANA;
    if (lead == SINGLE_SHIFT_3) return euc_character::JIS_X_0212;
    return euc_character::ONE_BYTE;
}

// Converts one EUC-JP character that begins with `lead`, reading the rest
// of it from standard input. A character the input ends inside is not
// written.
void euc_step(uint8_t lead) {
    switch (euc_character_of(lead)) {
        case euc_character::TWO_BYTE: {
            int16_t second = read_byte();
            if (second == END_OF_INPUT) return;
            write_code(
                jis_to_sjis(static_cast<uint16_t>((lead & JIS_BITS) << 8 | (second & JIS_BITS))));
            return;
        }
        case euc_character::KATAKANA: {
            int16_t katakana = read_byte();
            if (katakana == END_OF_INPUT) return;
            write_byte(static_cast<uint8_t>(katakana));
            return;
        }
        case euc_character::JIS_X_0212:
            if (read_byte() == END_OF_INPUT || read_byte() == END_OF_INPUT) return;
            write_code(GETA_MARK);
            return;
        case euc_character::ONE_BYTE: write_byte(lead); return;
    }
}

// The runs of the unlimited path: one-byte characters below the single
// shifts, copied (an LF as CR LF) up to a byte of the input stream's rules
// (a CR, a 0x1A), and two-byte characters converted whole words of pairs at
// a time, up to a second byte that is a CR or a 0x1A.
constexpr byte_set EUC_COPIED = {0x00, SINGLE_SHIFT_2 - 1, {CARRIAGE_RETURN, END_OF_FILE_MARK}, 2};
constexpr byte_set EUC_LEADS = {FIRST_LEAD, 0xFF};
constexpr byte_set EUC_SECONDS = {0x00, 0xFF, {CARRIAGE_RETURN, END_OF_FILE_MARK}, 2};

// The runs take the characters of the step's own cases.
constexpr bool euc_runs_follow_the_step() {
    for (int value = 0; value < 256; ++value) {
        uint8_t byte = static_cast<uint8_t>(value);
        euc_character is = euc_character_of(byte);
        if (EUC_COPIED.holds(byte) && is != euc_character::ONE_BYTE) return false;
        if (EUC_LEADS.holds(byte) && is != euc_character::TWO_BYTE) return false;
    }
    return true;
}
static_assert(euc_runs_follow_the_step());

// Takes the runs held in `form`, as long as one takes a byte.
template <run_form form>
void euc_take_runs() {
    if constexpr (form != run_form::BYTE_BY_BYTE) {
        for (;;) {
            const uint8_t* from = standard_input.next;
            copy_run<EUC_COPIED, byte_change{}, form>();
            convert_pairs<EUC_LEADS, EUC_SECONDS, JIS_BITS, form>();
            if (standard_input.next == from) return;
        }
    }
}

// BALDORN's rules over all of standard input, in `form`.
template <run_form form = NATIVE_RUN_FORM>
int16_t euc_run_unlimited() {
    return run_filter<input_reach::UNLIMITED>([](uint8_t lead) {
        euc_step(lead);
        euc_take_runs<form>();
    });
}

}  // namespace

#endif
