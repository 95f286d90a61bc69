#include "jis_to_sjis.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

namespace {

struct conversion {
    uint16_t jis;
    uint16_t sjis;
};

const conversion WORKED_VALUES[] = {
    {0x2121, 0x8140}, {0x215F, 0x817E}, {0x2160, 0x8180}, {0x217E, 0x819E}, {0x2221, 0x819F},
    {0x2260, 0x81DE}, {0x227E, 0x81FC}, {0x2422, 0x82A0}, {0x3021, 0x889F}, {0x5E7E, 0x9FFC},
    {0x5F21, 0xE040}, {0x6021, 0xE09F}, {0x7E7E, 0xEFFC}, {0x0000, 0xB07D}, {0x0002, 0xB080},
    {0x00FF, 0xB17D}, {0x0AFF, 0x757D}, {0x2100, 0x811F}, {0x217F, 0x819F}, {0x21FF, 0x811F},
    {0x2200, 0x817D}, {0x2201, 0x817E}, {0x2202, 0x8180}, {0x23E0, 0x8300}, {0x2481, 0x82FF},
    {0x2482, 0x8300}, {0x24FF, 0x837D}, {0x7F00, 0xF01F}, {0x7F7F, 0xF09F}, {0x9F21, 0x0040},
    {0xFF21, 0x3040}, {0xFFFF, 0x311F},
};

TEST(jis_to_sjis, gives_the_worked_values) {
    for (const conversion& c : WORKED_VALUES) {
        EXPECT_EQ(jis_to_sjis(c.jis), c.sjis) << std::hex << c.jis;
    }
}

// Every 16-bit input, against the closed form: the high part wraps at 8 bits
// and the trail, never cut, carries its bit 8 into the lead byte.
TEST(jis_to_sjis, follows_the_closed_form_for_all_65536_inputs) {
    for (uint32_t jis = 0; jis <= 0xFFFF; ++jis) {
        uint32_t h = jis >> 8;
        uint32_t l = jis & 0xFF;
        uint32_t high = (h >= 0x01 && h <= 0x5E ? 0x70 : 0xB0) + ((h + 1) >> 1);
        uint32_t t =
            (h & 1) ? (l <= 0x5F ? l + 0x1F : l + 0x20) : (l <= 0x01 ? l + 0x7D : l + 0x7E);
        uint32_t expected = (((high & 0xFF) << 8) | t) & 0xFFFF;
        ASSERT_EQ(jis_to_sjis(static_cast<uint16_t>(jis)), expected) << std::hex << jis;
    }
}

// The codes of the 94 x 94 set fall in the Shift-JIS ranges: lead bytes 0x81
// to 0x9F and 0xE0 to 0xEF, trail bytes 0x40 to 0xFC but 0x7F, and no two
// codes alike.
TEST(jis_to_sjis, gives_every_jis_x_0208_code_its_own_shift_jis_code) {
    std::set<uint16_t> seen;
    for (int row = 0x21; row <= 0x7E; ++row) {
        for (int cell = 0x21; cell <= 0x7E; ++cell) {
            uint16_t sjis = jis_to_sjis(static_cast<uint16_t>(row << 8 | cell));
            int lead = sjis >> 8;
            int trail = sjis & 0xFF;
            ASSERT_TRUE((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xEF))
                << std::hex << row << ' ' << cell;
            ASSERT_TRUE(trail >= 0x40 && trail <= 0xFC && trail != 0x7F)
                << std::hex << row << ' ' << cell;
            ASSERT_TRUE(seen.insert(sjis).second) << std::hex << row << ' ' << cell;
        }
    }
}

}  // namespace
