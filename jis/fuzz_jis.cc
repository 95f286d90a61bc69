// TREVOLK under fuzzing: on every input it writes what its model says and
// ends where the model says, which counts the bytes the loop reads itself
// (the second byte of a pair is not).
#include "jis.h"
#include "jis_model.h"
#include "properties.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::check_program(jis_program, jis_model::run, data, size);
}
