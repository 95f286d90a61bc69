// WISPANE under fuzzing: on every input it writes what its model says and
// ends where the model says, at the 3001st byte.
#include "properties.h"
#include "tags.h"
#include "tags_model.h"
#include "tags_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::check_program(tags_program, tags_model::run, data, size);
    return fuzz::check_unlimited_forms(
        tags_program,
        {fuzz::transducer_unlimited<tag_machine, run_form::BYTE_BY_BYTE>,
         fuzz::transducer_unlimited<tag_machine, run_form::PORTABLE>, tag_unlimited},
        tags_model::run, data, size);
}
