// BALDORN's rules as its manual page states them, written apart from its
// step, for the tests and the fuzz target to hold the program to.
#ifndef EUC_EUC_MODEL_H
#define EUC_EUC_MODEL_H

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <string_view>

#include "jis_to_sjis.h"
#include "model.h"

namespace euc_model {

// What BALDORN writes on `input` (as the text convention delivers it: no CR,
// nothing from a 0x1A on) when it counts at most `limit` bytes, and where
// that run ends. Only the first byte of a character is counted; a character
// the input cuts is not written.
inline model::result run(std::string_view input, size_t limit = model::UNLIMITED) {
    model::result r;
    auto put = [&r](unsigned byte) { model::put(r.out, static_cast<char>(byte)); };
    size_t counted = 0;
    for (size_t i = 0; i < input.size(); ++i) {
        if (++counted > limit) {
            r.by_limit = true;
            r.at = i;
            return r;
        }
        unsigned lead = static_cast<uint8_t>(input[i]);
        size_t left = input.size() - i - 1;
        if (lead >= 0xA1) {  // JIS X 0208, top bits set
            if (left < 1) break;
            unsigned cell = static_cast<uint8_t>(input[++i]);
            uint16_t sjis = jis_to_sjis(static_cast<uint16_t>((lead & 0x7F) << 8 | (cell & 0x7F)));
            put(sjis >> 8);
            put(sjis & 0xFF);
        } else if (lead == 0x8E) {  // a half-width katakana follows
            if (left < 1) break;
            put(static_cast<uint8_t>(input[++i]));
        } else if (lead == 0x8F) {  // JIS X 0212: the geta mark
            if (left < 2) break;
            put(0x81);
            put(0xAC);
            i += 2;
        } else {
            put(lead);
        }
    }
    return r;
}

}  // namespace euc_model

#endif
