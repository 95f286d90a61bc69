// WISPANE under fuzzing: on every input it writes what its model says and
// ends where the model says, at the 3001st byte.
#include "properties.h"
#include "tags.h"
#include "tags_model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    fuzz::delivered_input d = fuzz::deliver(data + 1, size - 1);
    tags_model::result m = tags_model::run(fuzz::text_of(d), INPUT_LIMIT);
    fuzz::check_runs({"WISPANE", TAG_BANNER, tag_main, tag_unlimited}, data, size, d,
                     {m.by_limit, m.at}, m.out);
    return 0;
}
