#include "tag_machine.h"

#include "streams.h"

namespace {

constexpr uint8_t TAB = 0x09;
constexpr uint8_t SPACE = 0x20;
constexpr uint8_t DOUBLE_QUOTE = 0x22;
constexpr uint8_t LESS_THAN = 0x3C;

// A tab goes out as a space.
void put_text_byte(uint8_t byte) { write_byte(byte == TAB ? SPACE : byte); }

void tag_drop(uint8_t) {}
void tag_put_space(uint8_t) { write_byte(SPACE); }
void tag_put_byte(uint8_t byte) { put_text_byte(byte); }
void tag_put_lt_byte(uint8_t byte) {
    write_byte(LESS_THAN);
    put_text_byte(byte);
}

void tag_end_nothing() {}
void tag_end_put_lt() { write_byte(LESS_THAN); }

constexpr const byte_classes* OUTSIDE_QUOTES = &tag_classes[0];
constexpr const byte_classes* IN_QUOTES = &tag_classes[1];

// The classes of the bytes that follow: IN_QUOTES between a double quote and
// the next one, in text and in tags alike, OUTSIDE_QUOTES elsewhere.
const byte_classes* current_classes;

void tag_start() { current_classes = OUTSIDE_QUOTES; }

input_class classify_tag_byte(uint8_t byte) {
    if (byte == DOUBLE_QUOTE) {
        current_classes = current_classes == IN_QUOTES ? OUTSIDE_QUOTES : IN_QUOTES;
    }
    return current_classes->of[byte];
}

}  // namespace

// clang-format off
constexpr transition_cell tag_table[TAG_STATES][TAG_CLASSES] = {
    //                CL_LT                       CL_NAME                     CL_GT                      CL_OTHER
    /* ST_TEXT     */ {{tag_drop, ST_AFTER_LT},   {tag_put_byte, ST_TEXT},    {tag_put_byte, ST_TEXT},    {tag_put_byte, ST_TEXT}},
    /* ST_AFTER_LT */ {{tag_put_byte, ST_AFTER_LT}, {tag_put_space, ST_IN_TAG}, {tag_put_lt_byte, ST_TEXT}, {tag_put_lt_byte, ST_TEXT}},
    /* ST_IN_TAG   */ {{tag_drop, ST_IN_TAG},     {tag_drop, ST_IN_TAG},      {tag_drop, ST_TEXT},        {tag_drop, ST_IN_TAG}},
};

// At the end of the input a held '<' opened no tag: it is text.
constexpr end_routine tag_end_table[TAG_STATES] = {
    /* ST_TEXT     */ tag_end_nothing,
    /* ST_AFTER_LT */ tag_end_put_lt,
    /* ST_IN_TAG   */ tag_end_nothing,
};
// clang-format on

namespace {

constexpr transducer tag_machine = {tag_start, classify_tag_byte, &tag_table[0][0], TAG_CLASSES,
                                    tag_end_table};

}  // namespace

int16_t tag_main(int16_t) {
    write_error_text(TAG_BANNER);
    return run_transducer<tag_machine>();
}
