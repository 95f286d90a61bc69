#include "jis_to_sjis.h"

uint16_t jis_to_sjis(uint16_t jis) {
    uint16_t row = jis >> 8;
    uint16_t cell = jis & 0xFF;
    // Two rows share a lead byte: the odd row takes the trail bytes from
    // 0x40, the even row after it those from 0x9F. 0x7F is skipped.
    bool even = (row & 1) == 0;
    uint16_t trail = static_cast<uint16_t>(cell + (even ? 0x7D : 0x1F));
    if (trail >= 0x7F) ++trail;
    // Rows 1 and 2 share pair 0, rows 3 and 4 pair 1, and so on. Row 0 gives
    // 0xFFFF: the shift of -1 keeps its sign.
    uint16_t pair = static_cast<uint16_t>((row - 1) >> 1);
    // Lead bytes 0x81 to 0x9F, then 0xE0 on. The trail is not cut to 8 bits:
    // past 0xFF its bit 8 lands in the lead byte.
    uint16_t base = pair < 0x2F ? 0x71 : 0xB1;
    return static_cast<uint16_t>(static_cast<uint16_t>((base + pair) << 8) | trail);
}
