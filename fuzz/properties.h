// What every fuzz target checks, whatever the program: the first input byte
// chooses how the streams behave, the rest is standard input. The program
// runs once with the input in one piece and once under that behaviour; both runs
// must give the same bytes and status, and each must match what the
// program's model (in its folder) says. Where the program read the whole
// input, its unlimited entry must give the same bytes, and tell input that
// goes on after a 0x1A: exactly from a file, and from a pipe only where it
// does.
#ifndef FUZZ_PROPERTIES_H
#define FUZZ_PROPERTIES_H

#include <errno.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <initializer_list>
#include <iterator>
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
    // Whether input goes on after that mark: at raw index goes_on_index, the
    // first byte after it that is neither a mark nor a line end.
    bool goes_on = false;
    size_t goes_on_index = 0;
};

inline delivered_input deliver(const uint8_t* data, size_t size) {
    delivered_input d;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == CARRIAGE_RETURN) continue;
        if (data[i] == END_OF_FILE_MARK) {
            d.end_mark = true;
            d.end_mark_index = i;
            for (size_t j = i + 1; j < size && !d.goes_on; ++j) {
                uint8_t b = data[j];
                d.goes_on = b != END_OF_FILE_MARK && b != LINE_FEED && b != CARRIAGE_RETURN;
                d.goes_on_index = j;
            }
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

// The unlimited path's line for input that goes on after the end mark at
// raw index `mark_index`.
inline std::string goes_on_line(const filter_program& p, size_t mark_index) {
    return std::string(p.name) + ": input goes on after the 0x1A end-of-text mark at byte " +
           std::to_string(mark_index + 1) + "; remove the marks to convert it all\n";
}

// Checks how an unlimited run from a file or a pipe ended after the input
// `d` (look_past_end_mark). From a file it reads on past the mark while only
// marks and line ends follow: input that goes on gives the line and status
// 3, a failed read there status 2. From a pipe it asks for nothing after the
// request that gave the mark, so it can tell only from the bytes that
// request gave: status 3 with the line only where input does go on, and
// otherwise 0.
inline void check_unlimited_end(const filter_program& p, const delivered_input& d,
                                const memory_run& unlimited, bool from_file) {
    int expected_status = 0;
    std::string expected_err;
    const std::string line = d.goes_on ? goes_on_line(p, d.end_mark_index) : "";
    if (from_file && d.goes_on) {
        expected_status = 3;
        expected_err = line;
    } else if (from_file && d.end_mark && unlimited.input_error != 0) {
        expected_status = 2;
        expected_err =
            std::string(p.name) + ": read error: " + strerror(unlimited.input_error) + "\n";
    } else if (!from_file && d.goes_on && unlimited.status == 3) {
        expected_status = 3;
        expected_err = line;
    }
    if (unlimited.status != expected_status) {
        fprintf(stderr, "status %d, expected %d\n", unlimited.status, expected_status);
        fail("the unlimited entry's status is wrong");
    }
    if (unlimited.err != expected_err)
        fail("the unlimited entry's error stream is wrong", expected_err, unlimited.err);
    if (!d.end_mark) return;
    // The last byte that a request may have given.
    size_t last = from_file && d.goes_on ? d.goes_on_index : d.end_mark_index;
    if (!from_file || d.goes_on) {
        for (size_t at : unlimited.read_positions) {
            if (at > last) fail("the unlimited entry read past where it could tell");
        }
    }
}

// Runs the unlimited entry of `p` on `run`'s input and stream behaviour
// with the unlimited path's streams, and checks it against `expected_out`,
// what the program wrote on the whole input `d`: at the unlimited path's
// request size and at a tiny one chosen by `control`, from a pipe and from a
// file; then with the write request that `control` chooses failing, which
// must end the run at once with a prefix of that output.
inline void check_unlimited(const filter_program& p, uint8_t control, const memory_run& run,
                            const delivered_input& d, const std::string& expected_out) {
    const int32_t tiny = 1 + ((control >> 5) & 3);
    size_t writes = 0;
    memory_run tiny_pipe;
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
            check_unlimited_end(p, d, unlimited, from_file);
            if (!from_file && unlimited.held_over_a_read) fail("output held over a read request");
            if (from_file && run.write_sizes.empty()) {
                // A full buffer a request, and what is left at the end.
                for (size_t i = 0; i + 1 < unlimited.write_request_sizes.size(); ++i) {
                    if (unlimited.write_request_sizes[i] != size)
                        fail("a write of a buffer not full");
                }
            }
            if (size == tiny && !from_file) {
                writes = unlimited.write_request_sizes.size();
                tiny_pipe = unlimited;
            }
        }
    }
    memory_run failing = run;
    failing.behaviour = UNLIMITED_STREAM_BEHAVIOUR;
    failing.request_size = tiny;
    failing.failing_write = 1 + (control & 7);
    run_in_memory(failing, p.name, 1, p.unlimited);
    if (failing.failing_write > writes) {
        if (failing.out != expected_out || failing.status != tiny_pipe.status ||
            failing.err != tiny_pipe.err)
            fail("a run without a failed write differs", expected_out, failing.out);
        return;
    }
    if (failing.status != 2) fail("a failed write does not give status 2");
    // Input that goes on after the mark, where it was seen before the write
    // failed, is told first.
    const std::string report = std::string(p.name) + ": write error: " + strerror(ENOSPC) + "\n";
    if (failing.err != report &&
        (!d.goes_on || failing.err != goes_on_line(p, d.end_mark_index) + report))
        fail("wrong report of a failed write", report, failing.err);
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
    if (at_once.status == 0) check_unlimited(p, data[0], pieces, d, at_once.out);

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

// The request sizes of the unlimited path's runs: around the widths of their
// words (W - 1, W, W + 1 and 2W + 1 for W = 8 and 16) and a few bytes, which
// a control byte chooses among.
constexpr int32_t RUN_EDGE_SIZES[] = {1, 2, 3, 4, 7, 8, 9, 15, 16, 17, 33};

// Runs an unlimited entry on `input` at `size`, from a pipe read in the
// pieces of `c` or from a file, its writes failing at `failing_write`.
inline memory_run unlimited_run(const filter_program& p, main_routine entry, std::string_view input,
                                const stream_choice& c, int32_t size, bool from_file,
                                size_t failing_write) {
    memory_run r;
    r.input = reinterpret_cast<const uint8_t*>(input.data());
    r.input_size = input.size();
    r.read_sizes = c.read_sizes;
    r.write_sizes = c.write_sizes;
    r.behaviour = UNLIMITED_STREAM_BEHAVIOUR;
    r.request_size = size;
    r.input_is_file = from_file;
    r.failing_write = failing_write;
    run_in_memory(r, p.name, 1, entry);
    return r;
}

// A transducer's unlimited entry in `form`, for the list of forms below.
template <const auto& machine, run_form form>
int16_t transducer_unlimited(int16_t) {
    return run_transducer<machine, input_reach::UNLIMITED, form>();
}

// One fuzz input for a program's unlimited entry in each form of its runs
// (`forms`, byte by byte first), with no limit on the input's length: the
// first form writes what `model` says with no limit, at the unlimited
// request size and at one near a run's width, from a pipe and from a file;
// every other form gives the same bytes, statuses, reads and writes as the
// first, also with a failing write.
inline int check_unlimited_forms(const filter_program& p, std::initializer_list<main_routine> forms,
                                 model::routine model, const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t control = data[0];
    std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    delivered_input d = deliver(data + 1, size - 1);
    const std::string expected = model(text_of(d), model::UNLIMITED).out;
    const stream_choice c = choose(control);
    const int32_t edge = RUN_EDGE_SIZES[(control >> 3) % std::size(RUN_EDGE_SIZES)];
    const main_routine byte_by_byte = *forms.begin();
    for (int32_t request : {UNLIMITED_STREAM_BUFFER_SIZE, edge}) {
        for (bool from_file : {false, true}) {
            for (size_t failing : {size_t{0}, static_cast<size_t>(1 + (control & 7))}) {
                if (failing != 0 && request != edge) continue;
                memory_run first =
                    unlimited_run(p, byte_by_byte, input, c, request, from_file, failing);
                if (failing == 0 && first.out != expected)
                    fail("the unlimited entry is not the model with no limit", expected, first.out);
                if (!from_file && first.held_over_a_read) fail("output held over a read request");
                for (const main_routine* form = forms.begin() + 1; form != forms.end(); ++form) {
                    memory_run r = unlimited_run(p, *form, input, c, request, from_file, failing);
                    if (r.out != first.out)
                        fail("a form of the runs writes other bytes", first.out, r.out);
                    if (r.err != first.err || r.status != first.status)
                        fail("a form of the runs ends otherwise", first.err, r.err);
                    if (r.read_positions != first.read_positions)
                        fail("a form of the runs reads otherwise");
                    if (r.write_request_sizes != first.write_request_sizes)
                        fail("a form of the runs writes in other requests");
                }
            }
        }
    }
    return 0;
}

}  // namespace fuzz

#endif
