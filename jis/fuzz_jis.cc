// TREVOLK under fuzzing: on every input it writes what its model says and
// ends where the model says, which counts the bytes the loop reads itself
// (the second byte of a pair is not).
#include "jis.h"
#include "jis_model.h"
#include "properties.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    fuzz::delivered_input d = fuzz::deliver(data + 1, size - 1);
    jis_model::result m = jis_model::run(fuzz::text_of(d), INPUT_LIMIT);
    fuzz::check_runs({"TREVOLK", JIS_BANNER, jis_main, jis_unlimited}, data, size, d,
                     {m.by_limit, m.at}, m.out);
    return 0;
}
