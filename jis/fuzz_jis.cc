// TREVOLK under fuzzing: on every input it writes what its model says and
// ends where the model says, which counts the bytes the loop reads itself
// (the second byte of a pair is not).
#include "jis.h"
#include "jis_model.h"
#include "jis_rules.h"
#include "properties.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::check_program(jis_program, jis_model::run, data, size);
    return fuzz::check_unlimited_forms(
        jis_program,
        {fuzz::transducer_unlimited<jis_machine, run_form::BYTE_BY_BYTE>,
         fuzz::transducer_unlimited<jis_machine, run_form::PORTABLE>, jis_unlimited},
        jis_model::run, data, size);
}
