// BALDORN under fuzzing: on every input it writes what its model says and
// ends where the model says, which counts only the first byte of each
// character.
#include "euc.h"
#include "euc_model.h"
#include "euc_rules.h"
#include "properties.h"

namespace {

template <run_form form>
int16_t euc_unlimited_in(int16_t) {
    return euc_run_unlimited<form>();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::check_program(euc_program, euc_model::run, data, size);
    return fuzz::check_unlimited_forms(euc_program,
                                       {euc_unlimited_in<run_form::BYTE_BY_BYTE>,
                                        euc_unlimited_in<run_form::PORTABLE>, euc_unlimited},
                                       euc_model::run, data, size);
}
