// TREVOLK's machine: its states, classes, action routines and tables, for
// the program's two entries in jis.cc. They stand in an unnamed namespace,
// which no other file can call, so that the compiler may fit every routine
// into the loops that run it.
#ifndef JIS_JIS_RULES_H
#define JIS_JIS_RULES_H

#include "filter.h"
#include "jis_to_sjis.h"
#include "streams.h"

namespace {

constexpr machine_state ST_ONE_BYTE = 0;    // each byte but ESC is copied
constexpr machine_state ST_TWO_BYTE = 1;    // each byte but ESC starts a JIS X 0208 pair
constexpr machine_state ST_ESC = 2;         // ESC is held
constexpr machine_state ST_ESC_DOLLAR = 3;  // ESC '$' is held
constexpr machine_state ST_ESC_PAREN = 4;   // ESC '(' is held
constexpr int16_t JIS_STATES = 5;

// The classes, as compute_jis_class gives them to the bytes.
constexpr input_class CL_ESC = 0;
constexpr input_class CL_DOLLAR = 1;
constexpr input_class CL_B = 2;
constexpr input_class CL_PAREN = 3;
constexpr input_class CL_J = 4;
constexpr input_class CL_PLAIN = 5;
constexpr int16_t JIS_CLASSES = 6;

constexpr uint8_t ESC = 0x1B;
constexpr uint8_t DOLLAR = 0x24;
constexpr uint8_t PAREN = 0x28;

void jis_drop(uint8_t) {}
void jis_put_byte(uint8_t byte) { write_byte(byte); }

void jis_put_esc_byte(uint8_t byte) {
    write_byte(ESC);
    write_byte(byte);
}

void jis_put_esc_dollar_byte(uint8_t byte) {
    write_byte(ESC);
    write_byte(DOLLAR);
    write_byte(byte);
}

void jis_put_esc_paren_byte(uint8_t byte) {
    write_byte(ESC);
    write_byte(PAREN);
    write_byte(byte);
}

// Whatever the second byte is (a line feed, an ESC) it is taken into the
// pair. A pair the input ends in the middle of is not written.
void jis_put_pair(uint8_t first) {
    int16_t second = read_byte();
    if (second == END_OF_INPUT) return;
    write_code(jis_to_sjis(static_cast<uint16_t>(first << 8 | static_cast<uint8_t>(second))));
}

// At the end of the input an unfinished escape sequence is written as it
// came, like every sequence that is not recognised.
void jis_end_put_esc() { write_byte(ESC); }
void jis_end_put_esc_dollar() {
    write_byte(ESC);
    write_byte(DOLLAR);
}
void jis_end_put_esc_paren() {
    write_byte(ESC);
    write_byte(PAREN);
}

// The class of a byte, worked out once when the program is built into
// jis_classes, which classify_jis_byte reads.
constexpr input_class compute_jis_class(uint8_t byte) {
    switch (byte) {
        case ESC: return CL_ESC;
        case DOLLAR: return CL_DOLLAR;
        case 'B': return CL_B;
        case PAREN: return CL_PAREN;
        case 'J': return CL_J;
        default: return CL_PLAIN;
    }
}

// One set of classes: the classifier keeps no flag.
constexpr byte_classes jis_classes[1] = {classes_by_rule(compute_jis_class)};

// The machine has no classifier variables.
void jis_start() {}

input_class classify_jis_byte(uint8_t byte) { return jis_classes[0].of[byte]; }

// The cells of the table, each a routine and the state it leads to.
constexpr transition_cell COPY = {jis_put_byte, ST_ONE_BYTE};
constexpr transition_cell PAIR = {jis_put_pair, ST_TWO_BYTE};
constexpr transition_cell HOLD_ESC = {jis_drop, ST_ESC};
constexpr transition_cell HOLD_DOLLAR = {jis_drop, ST_ESC_DOLLAR};
constexpr transition_cell HOLD_PAREN = {jis_drop, ST_ESC_PAREN};
constexpr transition_cell TO_ONE_BYTE = {jis_drop, ST_ONE_BYTE};
constexpr transition_cell TO_TWO_BYTE = {jis_drop, ST_TWO_BYTE};
// A sequence that is not recognised is written as it came, with the byte
// that ended it.
constexpr transition_cell PUT_ESC = {jis_put_esc_byte, ST_ONE_BYTE};
constexpr transition_cell PUT_ESC_DOLLAR = {jis_put_esc_dollar_byte, ST_ONE_BYTE};
constexpr transition_cell PUT_ESC_PAREN_TO_TWO_BYTE = {jis_put_esc_paren_byte, ST_TWO_BYTE};

// An ESC '(' not followed by 'B' or 'J' leaves the machine in two-byte mode,
// unlike the other sequences that are not recognised.
// clang-format off
constexpr transition_table<JIS_STATES, JIS_CLASSES> jis_table = {
    //                  CL_ESC                     CL_DOLLAR                  CL_B
    //                  CL_PAREN                   CL_J                       CL_PLAIN
    /* ST_ONE_BYTE   */ {HOLD_ESC,                 COPY,                      COPY,
                         COPY,                     COPY,                      COPY},
    /* ST_TWO_BYTE   */ {HOLD_ESC,                 PAIR,                      PAIR,
                         PAIR,                     PAIR,                      PAIR},
    /* ST_ESC        */ {PUT_ESC,                  HOLD_DOLLAR,               PUT_ESC,
                         HOLD_PAREN,               PUT_ESC,                   PUT_ESC},
    /* ST_ESC_DOLLAR */ {PUT_ESC_DOLLAR,           PUT_ESC_DOLLAR,            TO_TWO_BYTE,
                         PUT_ESC_DOLLAR,           PUT_ESC_DOLLAR,            PUT_ESC_DOLLAR},
    /* ST_ESC_PAREN  */ {PUT_ESC_PAREN_TO_TWO_BYTE, PUT_ESC_PAREN_TO_TWO_BYTE, TO_ONE_BYTE,
                         PUT_ESC_PAREN_TO_TWO_BYTE, TO_ONE_BYTE,              PUT_ESC_PAREN_TO_TWO_BYTE},
};

constexpr end_routine jis_end_table[JIS_STATES] = {
    /* ST_ONE_BYTE   */ end_put_nothing,
    /* ST_TWO_BYTE   */ end_put_nothing,
    /* ST_ESC        */ jis_end_put_esc,
    /* ST_ESC_DOLLAR */ jis_end_put_esc_dollar,
    /* ST_ESC_PAREN  */ jis_end_put_esc_paren,
};
// clang-format on

// The runs of the unlimited path: one-byte text copied up to an ESC, and
// two-byte text converted pair by pair up to an ESC where a pair would
// begin; both up to a byte of the input stream's rules (a CR, a 0x1A).
constexpr byte_run jis_runs[] = {
    {.kind = run_kind::COPY,
     .state = ST_ONE_BYTE,
     .quoted = false,
     .routine = jis_put_byte,
     .bytes = {0x00, 0xFF, {ESC, CARRIAGE_RETURN, END_OF_FILE_MARK}, 3}},
    {.kind = run_kind::PAIRS,
     .state = ST_TWO_BYTE,
     .quoted = false,
     .routine = jis_put_pair,
     .bytes = {0x00, 0xFF, {ESC, CARRIAGE_RETURN, END_OF_FILE_MARK}, 3},
     .seconds = {0x00, 0xFF, {CARRIAGE_RETURN, END_OF_FILE_MARK}, 2}},
};

constexpr auto jis_machine = make_transducer(jis_start, classify_jis_byte, jis_table, jis_end_table,
                                             jis_classes, nullptr, nullptr, jis_runs);

}  // namespace

#endif
