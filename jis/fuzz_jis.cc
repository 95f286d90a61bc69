// TREVOLK under fuzzing: input without ESC comes back as the text convention
// delivers it, cut at 3000 bytes. For any input, a model of its modes tells
// which bytes the loop counts (the second byte of a pair is not), and so
// where the run ends.
#include "jis.h"
#include "properties.h"

namespace {

constexpr uint8_t ESC = 0x1B;

fuzz::model_end trevolk_end(const fuzz::delivered_input& d) {
    enum mode { ONE_BYTE, TWO_BYTE, AFTER_ESC, AFTER_ESC_DOLLAR, AFTER_ESC_PAREN };
    mode m = ONE_BYTE;
    int counted = 0;
    fuzz::model_end end;
    for (size_t i = 0; i < d.bytes.size(); ++i) {
        if (++counted > INPUT_LIMIT) {
            end.by_limit = true;
            end.at = i;
            return end;
        }
        uint8_t b = d.bytes[i];
        switch (m) {
            case ONE_BYTE: m = b == ESC ? AFTER_ESC : ONE_BYTE; break;
            case TWO_BYTE:
                if (b == ESC) {
                    m = AFTER_ESC;
                } else {
                    ++i;  // the pair's second byte, read by the step itself
                }
                break;
            case AFTER_ESC:
                m = b == '$' ? AFTER_ESC_DOLLAR : b == '(' ? AFTER_ESC_PAREN : ONE_BYTE;
                break;
            case AFTER_ESC_DOLLAR: m = b == 'B' ? TWO_BYTE : ONE_BYTE; break;
            case AFTER_ESC_PAREN: m = (b == 'B' || b == 'J') ? ONE_BYTE : TWO_BYTE; break;
        }
    }
    return end;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    fuzz::delivered_input d = fuzz::deliver(data + 1, size - 1);
    fuzz::model_end end = trevolk_end(d);
    std::string plain = fuzz::copied(d, end);
    fuzz::check_runs({"TREVOLK", JIS_BANNER, jis_main, jis_unlimited}, data, size, d, end,
                     fuzz::holds_none_of(d, {ESC}) ? &plain : nullptr);
    return 0;
}
