// WISPANE: replaces every HTML tag by one space.
#ifndef TAGS_TAG_MACHINE_H
#define TAGS_TAG_MACHINE_H

#include <stdint.h>

#include "filter.h"

// Written to the error stream before anything is read; the two blanks
// before the line feed are part of it.
constexpr char TAG_BANNER[] = "WISPANE  Sample  max 3 kilo byte  \n";

constexpr machine_state ST_TEXT = 0;      // bytes are copied
constexpr machine_state ST_AFTER_LT = 1;  // a '<' is held; the next byte tells if it opens a tag
constexpr machine_state ST_IN_TAG = 2;    // bytes are dropped up to a '>' outside double quotes
constexpr int16_t TAG_STATES = 3;

constexpr input_class CL_LT = 0;     // '<'
constexpr input_class CL_NAME = 1;   // '!', '/', 'A' to 'Z', 'a' to 'z'
constexpr input_class CL_GT = 2;     // '>'
constexpr input_class CL_OTHER = 3;  // every other byte, and every byte between double quotes
constexpr int16_t TAG_CLASSES = 4;

// The class of a byte outside double quotes. Between a double quote and the
// next one, in text and in tags alike, every byte is CL_OTHER.
constexpr input_class tag_byte_class(uint8_t byte) {
    if (byte == '<') return CL_LT;
    if (byte == '>') return CL_GT;
    if (byte == '!' || byte == '/' || (byte >= 'A' && byte <= 'Z') ||
        (byte >= 'a' && byte <= 'z')) {
        return CL_NAME;
    }
    return CL_OTHER;
}

constexpr input_class tag_quoted_byte_class(uint8_t) { return CL_OTHER; }

// The classes outside double quotes, then between them.
inline constexpr byte_classes tag_classes[2] = {classes_by_rule(tag_byte_class),
                                                classes_by_rule(tag_quoted_byte_class)};

extern const transition_cell tag_table[TAG_STATES][TAG_CLASSES];
extern const end_routine tag_end_table[TAG_STATES];

int16_t tag_main(int16_t argument_count);

#endif
