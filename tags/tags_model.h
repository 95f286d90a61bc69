// WISPANE's rules as its manual page states them, written apart from its
// table, for the tests and the fuzz target to hold the program to.
#ifndef TAGS_TAGS_MODEL_H
#define TAGS_TAGS_MODEL_H

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <string_view>

#include "model.h"

namespace tags_model {

// What WISPANE writes on `input` (as the text convention delivers it: no CR,
// nothing from a 0x1A on) when it counts at most `limit` bytes, every byte
// counted, and where that run ends. A '<' still held is written at the end
// of the input, and lost at the limit.
inline model::result run(std::string_view input, size_t limit = model::UNLIMITED) {
    model::result r;
    auto put = [&r](char c) { model::put(r.out, c == '\t' ? ' ' : c); };
    bool quoted = false;  // between a double quote and the next one
    bool held_lt = false;
    bool in_tag = false;
    for (size_t i = 0; i < input.size(); ++i) {
        if (i == limit) {
            r.by_limit = true;
            r.at = i;
            return r;
        }
        char c = input[i];
        if (c == '"') quoted = !quoted;
        if (in_tag) {
            in_tag = quoted || c != '>';
            continue;
        }
        if (held_lt) {
            held_lt = false;
            bool opens = c == '!' || c == '/' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
            if (opens) {
                put(' ');  // the tag
                in_tag = true;
                continue;
            }
            put('<');
        }
        if (c == '<' && !quoted) {
            held_lt = true;
        } else {
            put(c);
        }
    }
    if (held_lt) put('<');
    return r;
}

}  // namespace tags_model

#endif
