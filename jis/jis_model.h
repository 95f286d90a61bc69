// TREVOLK's rules as its manual page states them, written apart from its
// table, for the tests and the fuzz target to hold the program to.
#ifndef JIS_JIS_MODEL_H
#define JIS_JIS_MODEL_H

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <string_view>

#include "jis_to_sjis.h"
#include "model.h"

namespace jis_model {

// What TREVOLK writes on `input` (as the text convention delivers it: no CR,
// nothing from a 0x1A on) when it counts at most `limit` bytes, and where
// that run ends. The second byte of a pair is not counted; what an escape
// sequence held is written at the end of the input, and lost at the limit.
inline model::result run(std::string_view input, size_t limit = model::UNLIMITED) {
    constexpr char ESC = '\x1b';
    model::result r;
    size_t next = 0;
    size_t counted = 0;
    auto put = [&r](char c) { model::put(r.out, c); };
    // The next byte the loop reads itself; false at the end of the run.
    auto take = [&](char& c) {
        if (next == input.size()) return false;
        if (++counted > limit) {
            r.by_limit = true;
            r.at = next;
            return false;
        }
        c = input[next++];
        return true;
    };
    bool two_byte = false;
    char c = 0;
    while (take(c)) {
        if (c != ESC) {
            if (!two_byte) {
                put(c);
            } else if (next < input.size()) {  // a pair the input cuts is not written
                uint8_t row = static_cast<uint8_t>(c);
                uint8_t cell = static_cast<uint8_t>(input[next++]);
                uint16_t sjis = jis_to_sjis(static_cast<uint16_t>(row << 8 | cell));
                put(static_cast<char>(sjis >> 8));
                put(static_cast<char>(sjis & 0xFF));
            }
            continue;
        }
        // ESC $ B and ESC ( B or J switch the mode unwritten. Any other
        // sequence is written as it came, and one-byte text follows it,
        // except after ESC ( and a third byte.
        size_t start = next - 1;
        if (take(c) && (c == '$' || c == '(')) take(c);
        if (r.by_limit) return r;
        std::string_view sequence = input.substr(start, next - start);
        if (sequence == "\x1b$B") {
            two_byte = true;
        } else if (sequence == "\x1b(B" || sequence == "\x1b(J") {
            two_byte = false;
        } else {
            for (char s : sequence) put(s);
            two_byte = sequence.size() == 3 && sequence[1] == '(';
        }
    }
    return r;
}

}  // namespace jis_model

#endif
