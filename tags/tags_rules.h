// WISPANE's machine: its states, classes, classifier, action routines and
// tables, for the program's two entries in tags.cc. They stand in an unnamed
// namespace, which no other file can call, so that the compiler may fit
// every routine into the loops that run it.
#ifndef TAGS_TAGS_RULES_H
#define TAGS_TAGS_RULES_H

#include "filter.h"
#include "streams.h"

namespace {

constexpr machine_state ST_TEXT = 0;      // bytes are copied
constexpr machine_state ST_AFTER_LT = 1;  // a '<' is held; the next byte tells if it opens a tag
constexpr machine_state ST_IN_TAG = 2;    // bytes are dropped up to a '>' outside double quotes
constexpr int16_t TAG_STATES = 3;

// The classes, as compute_tag_class and compute_quoted_tag_class give them
// to the bytes.
constexpr input_class CL_LT = 0;
constexpr input_class CL_NAME = 1;
constexpr input_class CL_GT = 2;
constexpr input_class CL_OTHER = 3;
constexpr int16_t TAG_CLASSES = 4;

// The class of a byte outside double quotes. Between a double quote and the
// next one, in text and in tags alike, every byte is CL_OTHER.
constexpr input_class compute_tag_class(uint8_t byte) {
    if (byte == '<') return CL_LT;
    if (byte == '>') return CL_GT;
    if (byte == '!' || byte == '/' || (byte >= 'A' && byte <= 'Z') ||
        (byte >= 'a' && byte <= 'z')) {
        return CL_NAME;
    }
    return CL_OTHER;
}

constexpr input_class compute_quoted_tag_class(uint8_t) { return CL_OTHER; }

// The classes outside double quotes, then between them.
constexpr byte_classes tag_classes[2] = {classes_by_rule(compute_tag_class),
                                         classes_by_rule(compute_quoted_tag_class)};
static_assert(classes_fit(tag_classes[0], TAG_CLASSES) && classes_fit(tag_classes[1], TAG_CLASSES));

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

// The cells of the table, each a routine and the state it leads to.
constexpr transition_cell COPY = {tag_put_byte, ST_TEXT};
constexpr transition_cell HOLD_LT = {tag_drop, ST_AFTER_LT};
// A '<' after a held one: the held one is text, and the new one is held in
// its place.
constexpr transition_cell PUT_LT_HOLD_LT = {tag_put_byte, ST_AFTER_LT};
// The tag goes out as one space.
constexpr transition_cell OPEN_TAG = {tag_put_space, ST_IN_TAG};
// The held '<' opened no tag: it goes out as text, with the byte after it.
constexpr transition_cell PUT_LT = {tag_put_lt_byte, ST_TEXT};
constexpr transition_cell DROP = {tag_drop, ST_IN_TAG};
constexpr transition_cell CLOSE_TAG = {tag_drop, ST_TEXT};

// clang-format off
constexpr transition_cell tag_table[TAG_STATES][TAG_CLASSES] = {
    //                CL_LT           CL_NAME         CL_GT           CL_OTHER
    /* ST_TEXT     */ {HOLD_LT,       COPY,           COPY,           COPY},
    /* ST_AFTER_LT */ {PUT_LT_HOLD_LT, OPEN_TAG,      PUT_LT,         PUT_LT},
    /* ST_IN_TAG   */ {DROP,          DROP,           CLOSE_TAG,      DROP},
};

// At the end of the input a held '<' opened no tag: it is text.
constexpr end_routine tag_end_table[TAG_STATES] = {
    /* ST_TEXT     */ end_put_nothing,
    /* ST_AFTER_LT */ tag_end_put_lt,
    /* ST_IN_TAG   */ end_put_nothing,
};
// clang-format on
static_assert(machine_is_complete(tag_table, tag_end_table));

constexpr transducer tag_machine = {tag_start, classify_tag_byte, &tag_table[0][0], TAG_CLASSES,
                                    tag_end_table};

}  // namespace

#endif
