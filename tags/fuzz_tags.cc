// WISPANE under fuzzing: on every input it writes what its model says and
// ends where the model says, at the 3001st byte.
#include "properties.h"
#include "tags.h"
#include "tags_model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::check_program(tags_program, tags_model::run, data, size);
}
