#include "jis_machine.h"

#include "jis_to_sjis.h"
#include "streams.h"

namespace {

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
void jis_end_nothing() {}
void jis_end_put_esc() { write_byte(ESC); }
void jis_end_put_esc_dollar() {
    write_byte(ESC);
    write_byte(DOLLAR);
}
void jis_end_put_esc_paren() {
    write_byte(ESC);
    write_byte(PAREN);
}

constexpr input_class jis_class_rule(uint8_t byte) {
    switch (byte) {
        case ESC: return CL_ESC;
        case DOLLAR: return CL_DOLLAR;
        case 'B': return CL_B;
        case PAREN: return CL_PAREN;
        case 'J': return CL_J;
        default: return CL_PLAIN;
    }
}

constexpr byte_classes jis_classes = classes_by_rule(jis_class_rule);

// The machine has no classifier variables.
void jis_start() {}

}  // namespace

input_class classify_jis_byte(uint8_t byte) { return jis_classes.of[byte]; }

// An ESC '(' not followed by 'B' or 'J' leaves the machine in two-byte mode,
// unlike the other sequences that are not recognised.
// clang-format off
constexpr transition_cell jis_table[JIS_STATES][JIS_CLASSES] = {
    //                  CL_ESC                                       CL_DOLLAR                                    CL_B                                         CL_PAREN                                     CL_J                                         CL_PLAIN
    /* ST_ONE_BYTE   */ {{jis_drop, ST_ESC},                         {jis_put_byte, ST_ONE_BYTE},                 {jis_put_byte, ST_ONE_BYTE},                 {jis_put_byte, ST_ONE_BYTE},                 {jis_put_byte, ST_ONE_BYTE},                 {jis_put_byte, ST_ONE_BYTE}},
    /* ST_TWO_BYTE   */ {{jis_drop, ST_ESC},                         {jis_put_pair, ST_TWO_BYTE},                 {jis_put_pair, ST_TWO_BYTE},                 {jis_put_pair, ST_TWO_BYTE},                 {jis_put_pair, ST_TWO_BYTE},                 {jis_put_pair, ST_TWO_BYTE}},
    /* ST_ESC        */ {{jis_put_esc_byte, ST_ONE_BYTE},            {jis_drop, ST_ESC_DOLLAR},                   {jis_put_esc_byte, ST_ONE_BYTE},             {jis_drop, ST_ESC_PAREN},                    {jis_put_esc_byte, ST_ONE_BYTE},             {jis_put_esc_byte, ST_ONE_BYTE}},
    /* ST_ESC_DOLLAR */ {{jis_put_esc_dollar_byte, ST_ONE_BYTE},     {jis_put_esc_dollar_byte, ST_ONE_BYTE},      {jis_drop, ST_TWO_BYTE},                     {jis_put_esc_dollar_byte, ST_ONE_BYTE},      {jis_put_esc_dollar_byte, ST_ONE_BYTE},      {jis_put_esc_dollar_byte, ST_ONE_BYTE}},
    /* ST_ESC_PAREN  */ {{jis_put_esc_paren_byte, ST_TWO_BYTE},      {jis_put_esc_paren_byte, ST_TWO_BYTE},       {jis_drop, ST_ONE_BYTE},                     {jis_put_esc_paren_byte, ST_TWO_BYTE},       {jis_drop, ST_ONE_BYTE},                     {jis_put_esc_paren_byte, ST_TWO_BYTE}},
};

constexpr end_routine jis_end_table[JIS_STATES] = {
    /* ST_ONE_BYTE   */ jis_end_nothing,
    /* ST_TWO_BYTE   */ jis_end_nothing,
    /* ST_ESC        */ jis_end_put_esc,
    /* ST_ESC_DOLLAR */ jis_end_put_esc_dollar,
    /* ST_ESC_PAREN  */ jis_end_put_esc_paren,
};
// clang-format on

namespace {

constexpr transducer jis_machine = {jis_start, classify_jis_byte, &jis_table[0][0], JIS_CLASSES,
                                    jis_end_table};

}  // namespace

int16_t jis_main(int16_t) {
    write_error_text(JIS_BANNER);
    return run_transducer<jis_machine>();
}
