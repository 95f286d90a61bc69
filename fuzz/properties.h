// What every fuzz target checks, whatever the program: the first input byte
// chooses how the streams behave, the rest is standard input. The program
// runs once with the input in one piece and once under that behaviour; both runs
// must give the same bytes and status, and each must match what the
// program's model (in its folder) says. Where the program read the whole
// input, its unlimited entry must give the same bytes.
#ifndef FUZZ_PROPERTIES_H
#define FUZZ_PROPERTIES_H

#include <errno.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <string_view>
#include <vector>

#include "filter.h"
#include "memory_system.h"
#include "model.h"
#include "program.h"
#include "streams.h"

namespace fuzz {

[[noreturn]] inline void fail(const char* what, const std::string& expected = {},
                              const std::string& got = {}) {
    fprintf(stderr, "PROPERTY FAILED: %s\n", what);
    if (!expected.empty() || !got.empty()) {
        fprintf(stderr, "  expected %zu bytes, got %zu bytes\n", expected.size(), got.size());
        size_t i = 0;
        while (i < expected.size() && i < got.size() && expected[i] == got[i]) ++i;
        fprintf(stderr, "  first difference at byte %zu\n", i);
    }
    abort();
}

// The input as the text convention delivers it: every CR dropped, nothing
// from a 0x1A on. `raw_index` tells where each delivered byte stood.
struct delivered_input {
    std::vector<uint8_t> bytes;
    std::vector<size_t> raw_index;
    bool end_mark = false;  // a 0x1A ended it, at raw index end_mark_index
    size_t end_mark_index = 0;
};

inline delivered_input deliver(const uint8_t* data, size_t size) {
    delivered_input d;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == CARRIAGE_RETURN) continue;
        if (data[i] == END_OF_FILE_MARK) {
            d.end_mark = true;
            d.end_mark_index = i;
            break;
        }
        d.bytes.push_back(data[i]);
        d.raw_index.push_back(i);
    }
    return d;
}

// The delivered bytes, as the programs' models take them.
inline std::string_view text_of(const delivered_input& d) {
    return {reinterpret_cast<const char*>(d.bytes.data()), d.bytes.size()};
}

// A text as it reaches a stream: every LF as CR LF.
inline std::string as_written(const char* text) {
    std::string out;
    for (; *text != '\0'; ++text) model::put(out, *text);
    return out;
}

// The stream behaviour chosen by the first byte.
struct stream_choice {
    std::vector<int32_t> read_sizes;
    std::vector<int32_t> write_sizes;
    bool output_is_device;
    bool input_error;
};

inline stream_choice choose(uint8_t control) {
    static const int32_t LARGEST[] = {3, 17, 256, 1024};
    stream_choice c;
    int32_t largest = LARGEST[control & 3];
    bool short_writes = (control & 0x04) != 0;
    c.output_is_device = (control & 0x08) != 0;
    c.input_error = (control & 0x10) != 0;
    uint32_t seed = control * 2654435761u + 1;
    for (int i = 0; i < 64; ++i) {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        c.read_sizes.push_back(1 + static_cast<int32_t>(seed % static_cast<uint32_t>(largest)));
        if (short_writes) {
            c.write_sizes.push_back(
                1 + static_cast<int32_t>((seed >> 11) % static_cast<uint32_t>(largest)));
        }
    }
    return c;
}

// Runs the unlimited entry of `p` on `run`'s input and stream behaviour
// with the unlimited path's streams, and checks it against `expected_out`,
// what the program wrote on the whole input: at the unlimited path's request
// size and at a tiny one chosen by `control`, from a pipe and from a file;
// then with the write request that `control` chooses failing, which must end
// the run at once with a prefix of that output.
inline void check_unlimited(const filter_program& p, uint8_t control, const memory_run& run,
                            const std::string& expected_out) {
    const int32_t tiny = 1 + ((control >> 5) & 3);
    size_t writes = 0;
    for (int32_t size : {UNLIMITED_STREAM_BUFFER_SIZE, tiny}) {
        for (bool from_file : {false, true}) {
            memory_run unlimited = run;
            unlimited.behaviour = UNLIMITED_STREAM_BEHAVIOUR;
            unlimited.request_size = size;
            unlimited.input_is_file = from_file;
            run_in_memory(unlimited, p.name, 1, p.unlimited);
            if (unlimited.out != expected_out)
                fail("the unlimited entry's output differs from the program's", expected_out,
                     unlimited.out);
            if (unlimited.err != "") fail("the unlimited entry wrote to the error stream");
            if (unlimited.status != 0) fail("the unlimited entry's status is not 0");
            if (!from_file && unlimited.held_over_a_read) fail("output held over a read request");
            if (from_file && run.write_sizes.empty()) {
                // A full buffer a request, and what is left at the end.
                for (size_t i = 0; i + 1 < unlimited.write_request_sizes.size(); ++i) {
                    if (unlimited.write_request_sizes[i] != size)
                        fail("a write of a buffer not full");
                }
            }
            if (size == tiny && !from_file) writes = unlimited.write_request_sizes.size();
        }
    }
    memory_run failing = run;
    failing.behaviour = UNLIMITED_STREAM_BEHAVIOUR;
    failing.request_size = tiny;
    failing.failing_write = 1 + (control & 7);
    run_in_memory(failing, p.name, 1, p.unlimited);
    if (failing.failing_write > writes) {
        if (failing.out != expected_out || failing.status != 0)
            fail("a run without a failed write differs", expected_out, failing.out);
        return;
    }
    if (failing.status != 2) fail("a failed write does not give status 2");
    const std::string report = std::string(p.name) + ": write error: " + strerror(ENOSPC) + "\n";
    if (failing.err != report) fail("wrong report of a failed write", report, failing.err);
    if (failing.out != expected_out.substr(0, failing.out.size()))
        fail("the output before a failed write is not a prefix of the whole", expected_out,
             failing.out);
    if (failing.write_request_sizes.size() != failing.failing_write)
        fail("a write after the failed one");
    if (failing.read_positions.size() != failing.reads_before_failure)
        fail("a read after the failed write");
}

// Runs the program on the input in one piece and under the chosen stream
// behaviour, checks that both agree, that reads stopped where the model says
// the run ends, and that status and error stream are the ones for that end.
// `modelled` is the model's run, whose output standard output must hold.
// Gives the output.
inline std::string check_runs(const filter_program& p, const uint8_t* data, size_t size,
                              const delivered_input& d, const model::result& modelled) {
    const std::string& expected_out = modelled.out;
    if (size == 0) return {};
    stream_choice c = choose(data[0]);
    memory_run at_once;
    at_once.input = data + 1;
    at_once.input_size = size - 1;
    at_once.input_error = c.input_error ? EIO : 0;
    run_in_memory(at_once, p.name, 1, p.main);

    memory_run pieces;
    pieces.input = data + 1;
    pieces.input_size = size - 1;
    pieces.input_error = at_once.input_error;
    pieces.read_sizes = c.read_sizes;
    pieces.write_sizes = c.write_sizes;
    pieces.output_is_device = c.output_is_device;
    run_in_memory(pieces, p.name, 1, p.main);

    if (at_once.out != pieces.out)
        fail("standard output differs between one piece and pieces", at_once.out, pieces.out);
    if (at_once.err != pieces.err)
        fail("error stream differs between one piece and pieces", at_once.err, pieces.err);
    if (at_once.status != pieces.status) fail("status differs between one piece and pieces");
    if (at_once.out != expected_out)
        fail("standard output is not the model's", expected_out, at_once.out);
    // Where the program read its whole input, its unlimited entry gives
    // the same bytes with no banner, with the unlimited path's streams, at
    // its request size and at a tiny one.
    if (at_once.status == 0) check_unlimited(p, data[0], pieces, at_once.out);

    // Where the run ends, and what it may read: up to the byte that ends it,
    // and no further request once that byte has been handed out.
    bool by_input_end = !modelled.by_limit && !d.end_mark;
    size_t ending_byte = 0;  // raw index, when a byte ends the run
    if (modelled.by_limit) {
        ending_byte = d.raw_index[modelled.at];
    } else if (d.end_mark) {
        ending_byte = d.end_mark_index;
    }
    int expected_status = modelled.by_limit ? 3 : 0;
    std::string expected_err = as_written(p.banner);
    if (by_input_end && c.input_error) {
        expected_status = 2;
        expected_err += std::string(p.name) + ": read error: " + strerror(EIO) + "\r\n";
    }
    if (at_once.status != expected_status) {
        fprintf(stderr, "status %d, the model says %d\n", at_once.status, expected_status);
        fail("wrong status");
    }
    if (at_once.err != expected_err) fail("wrong error stream", expected_err, at_once.err);
    for (const memory_run* r : {&at_once, &pieces}) {
        const std::vector<size_t>& at = r->read_positions;
        if (at.empty()) fail("no read at all");
        if (by_input_end) {
            // Exactly one request finds the input used up.
            if (at.back() != size - 1) fail("the run ended before the end of its input");
            if (at.size() >= 2 && at[at.size() - 2] == size - 1)
                fail("a read after the end of the input");
        } else if (at.back() > ending_byte) {
            fprintf(stderr, "a read at %zu, after the byte at %zu that ended the run\n", at.back(),
                    ending_byte);
            fail("read past the byte that ends the run");
        }
    }
    return at_once.out;
}

// One fuzz input for a program held to its model (the `run` of the model
// in its folder): what the model says the program writes, and where it
// stops, under the input limit.
inline int check_program(const filter_program& p, model::routine model, const uint8_t* data,
                         size_t size) {
    if (size == 0) return 0;
    delivered_input d = deliver(data + 1, size - 1);
    check_runs(p, data, size, d, model(text_of(d), INPUT_LIMIT));
    return 0;
}

}  // namespace fuzz

#endif
