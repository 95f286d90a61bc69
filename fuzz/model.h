// What the programs' reference models share (each model is WORD_model.h in
// its program's folder): the result of a modelled run and the output's
// line-end rule. The fuzz targets and the tests both hold the programs to
// the models; the programs themselves never see them.
#ifndef FUZZ_MODEL_H
#define FUZZ_MODEL_H

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <string_view>

namespace model {

// The limit of a run that counts nothing: the unlimited path.
constexpr size_t UNLIMITED = SIZE_MAX;

struct result {
    std::string out;        // what goes to standard output, LF as CR LF
    bool by_limit = false;  // the counted byte at index `at` was one too many
    size_t at = 0;
};

// A model: what its program writes on `input` (as the text convention
// delivers it: no CR, nothing from a 0x1A on) when it counts at most
// `limit` bytes, and where that run ends.
typedef result (*routine)(std::string_view input, size_t limit);

// Puts a byte on the modelled standard output: LF goes out as CR LF.
inline void put(std::string& out, char byte) {
    if (byte == '\n') out += '\r';
    out += byte;
}

}  // namespace model

#endif
