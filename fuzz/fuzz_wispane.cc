// WISPANE under fuzzing: input without '<' and without tab comes back as the
// text convention delivers it, cut at 3000 bytes.
#include "properties.h"
#include "tag_machine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    fuzz::delivered_input d = fuzz::deliver(data + 1, size - 1);
    fuzz::model_end end = fuzz::every_byte_counted(d);
    bool plain = true;
    for (uint8_t b : d.bytes) plain = plain && b != '<' && b != '\t';
    std::string expected;
    if (plain) {
        size_t n = end.by_limit ? end.at : d.bytes.size();
        for (size_t i = 0; i < n; ++i) fuzz::put(expected, d.bytes[i]);
    }
    fuzz::check_runs({"WISPANE", tag_main, TAG_BANNER}, data, size, d, end,
                     plain ? &expected : nullptr);
    return 0;
}
