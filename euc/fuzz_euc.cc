// BALDORN under fuzzing, against a model of its step written out in full:
// every output byte must come from one of the step's rules.
#include "euc.h"
#include "jis_to_sjis.h"
#include "properties.h"

namespace {

// The conversion of a JIS X 0208 code, which its unit test checks for every
// 16-bit value, written high byte first.
void put_sjis(std::string& out, unsigned row, unsigned cell) {
    uint16_t sjis = jis_to_sjis(static_cast<uint16_t>(row << 8 | cell));
    fuzz::put(out, static_cast<uint8_t>(sjis >> 8));
    fuzz::put(out, static_cast<uint8_t>(sjis & 0xFF));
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
        if (++counted > INPUT_LIMIT) {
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
    fuzz::check_runs({"BALDORN", EUC_BANNER, euc_main, euc_unlimited}, data, size, d, m.end,
                     &m.out);
    return 0;
}
