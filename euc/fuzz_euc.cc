// BALDORN under fuzzing: on every input it writes what its model says and
// ends where the model says, which counts only the first byte of each
// character.
#include "euc.h"
#include "euc_model.h"
#include "properties.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    fuzz::delivered_input d = fuzz::deliver(data + 1, size - 1);
    euc_model::result m = euc_model::run(fuzz::text_of(d), INPUT_LIMIT);
    fuzz::check_runs({"BALDORN", EUC_BANNER, euc_main, euc_unlimited}, data, size, d,
                     {m.by_limit, m.at}, m.out);
    return 0;
}
