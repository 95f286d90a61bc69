// WISPANE under fuzzing: input without '<' and without tab comes back as the
// text convention delivers it, cut at 3000 bytes.
#include "properties.h"
#include "tags.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    fuzz::delivered_input d = fuzz::deliver(data + 1, size - 1);
    fuzz::model_end end = fuzz::every_byte_counted(d);
    std::string plain = fuzz::copied(d, end);
    fuzz::check_runs({"WISPANE", TAG_BANNER, tag_main, tag_unlimited}, data, size, d, end,
                     fuzz::holds_none_of(d, {'<', '\t'}) ? &plain : nullptr);
    return 0;
}
