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

constexpr uint8_t TAB = 0x09;
constexpr uint8_t SPACE = 0x20;
constexpr uint8_t DOUBLE_QUOTE = 0x22;
constexpr uint8_t LESS_THAN = 0x3C;
constexpr uint8_t GREATER_THAN = 0x3E;

// What text goes out as: a tab as a space, every other byte as it came.
constexpr uint8_t tag_text_byte(uint8_t byte) { return byte == TAB ? SPACE : byte; }

void put_text_byte(uint8_t byte) { write_byte(tag_text_byte(byte)); }

void tag_drop(uint8_t) {}
void tag_put_space(uint8_t) { write_byte(SPACE); }
void tag_put_byte(uint8_t byte) { put_text_byte(byte); }
void tag_put_lt_byte(uint8_t byte) {
    write_byte(LESS_THAN);
    put_text_byte(byte);
}

void tag_end_put_lt() { write_byte(LESS_THAN); }

// The classifier's flag: set between a double quote and the next one, in
// text and in tags alike, where every byte is CL_OTHER.
bool in_quotes;

// The flag after `byte`, from `quoted` before it: every double quote turns
// it over, and nothing else changes it.
constexpr bool tag_quotes_after(bool quoted, uint8_t byte) {
    return byte == DOUBLE_QUOTE ? !quoted : quoted;
}

void tag_start() { in_quotes = false; }

input_class classify_tag_byte(uint8_t byte) {
    in_quotes = tag_quotes_after(in_quotes, byte);
    return tag_classes[in_quotes].of[byte];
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
constexpr transition_table<TAG_STATES, TAG_CLASSES> tag_table = {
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

// The runs of the unlimited path: text copied up to a '<' or a double
// quote, its tabs as spaces and its LFs as CR LF, and a tag passed over up
// to a '>' or a double quote (every byte between double quotes is CL_OTHER:
// '<' and '>' do not stop there); all up to a byte of the input stream's
// rules (a CR, a 0x1A).
constexpr byte_run tag_runs[] = {
    {.kind = run_kind::COPY,
     .state = ST_TEXT,
     .quoted = false,
     .routine = tag_put_byte,
     .bytes = {0x00, 0xFF, {LESS_THAN, DOUBLE_QUOTE, CARRIAGE_RETURN, END_OF_FILE_MARK}, 4},
     .written_as = tag_text_byte,
     .change = {TAB, SPACE}},
    {.kind = run_kind::COPY,
     .state = ST_TEXT,
     .quoted = true,
     .routine = tag_put_byte,
     .bytes = {0x00, 0xFF, {DOUBLE_QUOTE, CARRIAGE_RETURN, END_OF_FILE_MARK}, 3},
     .written_as = tag_text_byte,
     .change = {TAB, SPACE}},
    {.kind = run_kind::SKIP,
     .state = ST_IN_TAG,
     .quoted = false,
     .routine = tag_drop,
     .bytes = {0x00, 0xFF, {GREATER_THAN, DOUBLE_QUOTE, CARRIAGE_RETURN, END_OF_FILE_MARK}, 4}},
    {.kind = run_kind::SKIP,
     .state = ST_IN_TAG,
     .quoted = true,
     .routine = tag_drop,
     .bytes = {0x00, 0xFF, {DOUBLE_QUOTE, CARRIAGE_RETURN, END_OF_FILE_MARK}, 3}},
};

constexpr auto tag_machine = make_transducer(tag_start, classify_tag_byte, tag_table, tag_end_table,
                                             tag_classes, &in_quotes, tag_quotes_after, tag_runs);

}  // namespace

#endif
