// BALDORN under fuzzing, against a model of its step written out in full:
// every output byte must come from one of the step's rules.
#include "euc_converter.h"
#include "properties.h"

namespace {

// Shift-JIS for a JIS X 0208 row and cell (each 7 bits), by the usual
// arithmetic: two rows share a lead byte, the odd one's trail bytes start at
// 0x40 and skip 0x7F, the even one's start at 0x9F. Outside the 94 x 94 set
// the same arithmetic carries on.
void put_sjis(std::string& out, unsigned row, unsigned cell) {
    unsigned lead = ((row + 1) >> 1) + (row <= 0x5E ? 0x70 : 0xB0);
    unsigned trail;
    if (row & 1) {
        trail = cell + (cell >= 0x60 ? 0x20 : 0x1F);
    } else {
        trail = cell + (cell >= 0x02 ? 0x7E : 0x7D);
    }
    fuzz::put(out, static_cast<uint8_t>(lead));
    fuzz::put(out, static_cast<uint8_t>(trail));
}

struct baldorn_model {
    fuzz::model_end end;
    std::string out;
};

baldorn_model baldorn(const fuzz::delivered_input& d) {
    baldorn_model m;
    const std::vector<uint8_t>& in = d.bytes;
    int counted = 0;
    for (size_t i = 0; i < in.size(); ++i) {
        if (++counted > fuzz::COUNT_LIMIT) {
            m.end.by_limit = true;
            m.end.at = i;
            return m;
        }
        uint8_t lead = in[i];
        size_t left = in.size() - i - 1;
        if (lead >= 0xA1) {
            if (left < 1) break;  // cut inside a character: nothing for it
            put_sjis(m.out, lead & 0x7Fu, in[i + 1] & 0x7Fu);
            i += 1;
        } else if (lead == 0x8E) {
            if (left < 1) break;
            fuzz::put(m.out, in[i + 1]);
            i += 1;
        } else if (lead == 0x8F) {
            if (left < 2) break;
            fuzz::put(m.out, 0x81);  // the geta mark
            fuzz::put(m.out, 0xAC);
            i += 2;
        } else {
            fuzz::put(m.out, lead);
        }
    }
    return m;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    fuzz::delivered_input d = fuzz::deliver(data + 1, size - 1);
    baldorn_model m = baldorn(d);
    fuzz::check_runs({"BALDORN", euc_main, EUC_BANNER}, data, size, d, m.end, &m.out);
    return 0;
}
