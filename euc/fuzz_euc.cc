// BALDORN under fuzzing: on every input it writes what its model says and
// ends where the model says, which counts only the first byte of each
// character.
#include "euc.h"
#include "euc_model.h"
#include "properties.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::check_program(euc_program, euc_model::run, data, size);
}
