// The loop that every program runs over standard input, and the table-driven
// transducer that two of them run inside it. Both are templates over what
// they run, so that a program's step, classifier and table are constants of
// its own loop.
#ifndef CORE_FILTER_H
#define CORE_FILTER_H

#include <stddef.h>
#include <stdint.h>

#include "streams.h"

constexpr int16_t INPUT_LIMIT = 3000;

// How far the filter loop reads. The programs stop at INPUT_LIMIT, which a
// program fixes when it is built; their unlimited entries, built from the
// same rules, read the whole input, where no 16-bit count could keep up.
enum class input_reach { UP_TO_THE_LIMIT, UNLIMITED };

// Reads standard input byte by byte, counting each byte it reads itself, and
// hands every byte to `step` until the input ends (STATUS_WHOLE_INPUT) or a
// byte's count exceeds INPUT_LIMIT (STATUS_INPUT_LIMIT): that byte is dropped
// and nothing more is read. A step may read further bytes itself with
// read_byte; those are never counted.
//
// With UNLIMITED, nothing is counted and the loop ends at the end of the
// input. Its streams are to end the run at the first failed write
// (stream_behaviour::failed_write_ends_run): an endless input then stops too.
template <input_reach reach = input_reach::UP_TO_THE_LIMIT, typename byte_step>
int16_t run_filter(byte_step step) {
    if constexpr (reach == input_reach::UNLIMITED) {
        for (;;) {
            int16_t value = read_byte();
            if (value == END_OF_INPUT) return STATUS_WHOLE_INPUT;
            step(static_cast<uint8_t>(value));
        }
    }
    int16_t input_count = 0;
    for (;;) {
        int16_t value = read_byte();
        if (value == END_OF_INPUT) return STATUS_WHOLE_INPUT;
        ++input_count;
        if (input_count > INPUT_LIMIT) return STATUS_INPUT_LIMIT;
        step(static_cast<uint8_t>(value));
    }
}

typedef uint8_t input_class;
typedef int16_t machine_state;

// Called with the byte that chose the cell; writes through write_byte.
typedef void (*action_routine)(uint8_t byte);

// Called once when the input ends, for the state the machine stands in:
// writes what that state holds back. Not called when the input limit stops
// the run.
typedef void (*end_routine)();

// The end routine of a state that holds nothing back. Its linkage is
// internal, as that of the routines in the rules' unnamed namespaces: only
// then is its address a constant to every compiler and sanitizer, which
// machine_is_complete needs.
static inline void end_put_nothing() {}

struct transition_cell {
    action_routine action;
    machine_state next_state;
};

// The class of every byte value, worked out when the program is built from
// a classifying rule.
struct byte_classes {
    input_class of[256];
};

constexpr byte_classes classes_by_rule(input_class (*rule)(uint8_t byte)) {
    byte_classes classes{};
    for (int byte = 0; byte < 256; ++byte) classes.of[byte] = rule(static_cast<uint8_t>(byte));
    return classes;
}

// True when every byte's class names a column of a table of `class_count`
// columns. For a static_assert beside the classes.
constexpr bool classes_fit(const byte_classes& classes, int16_t class_count) {
    for (input_class k : classes.of) {
        if (k >= class_count) return false;
    }
    return true;
}

// A machine of S states and C input classes: `table` is S rows of C cells,
// row 0 first, and `at_end` has one routine for each state. `start` sets the
// classifier's own variables to their starting values.
struct transducer {
    void (*start)();
    input_class (*classify)(uint8_t byte);
    const transition_cell* table;
    int16_t class_count;
    const end_routine* at_end;
    // Optional, and run on the unlimited path alone, after each byte's
    // routine: from the state given, takes what it can of the bytes held as
    // the cells would, and gives the state it leaves the machine in. With no
    // limit no byte is counted, so the loop need not see each one.
    machine_state (*take_runs)(machine_state state) = nullptr;
};

// True when a machine of S states and C classes is complete: every cell names
// a routine and one of the S rows, every state has an end routine, and every
// state is reached from state 0. For a static_assert beside the table, so
// that a cell left out, a row too few or a next state that is no row stops
// the build.
template <size_t S, size_t C>
constexpr bool machine_is_complete(const transition_cell (&table)[S][C],
                                   const end_routine (&at_end)[S]) {
    bool reached[S] = {};
    reached[0] = true;
    for (size_t s = 0; s < S; ++s) {
        if (at_end[s] == nullptr) return false;
        for (const transition_cell& cell : table[s]) {
            if (cell.action == nullptr || cell.next_state < 0 ||
                static_cast<size_t>(cell.next_state) >= S) {
                return false;
            }
        }
    }
    // A state that can be reached is at most S - 1 steps from state 0: as
    // many rounds reach every one.
    for (size_t round = 1; round < S; ++round) {
        for (size_t s = 0; s < S; ++s) {
            if (!reached[s]) continue;
            for (const transition_cell& cell : table[s]) reached[cell.next_state] = true;
        }
    }
    for (bool r : reached) {
        if (!r) return false;
    }
    return true;
}

// Runs `machine` from state 0 in the filter loop and gives the loop's status.
template <const transducer& machine, input_reach reach = input_reach::UP_TO_THE_LIMIT>
int16_t run_transducer() {
    machine.start();
    machine_state state = 0;
    auto step = [&state](uint8_t byte) {
        input_class k = machine.classify(byte);
        // No state or class is negative: the index is worked out unsigned.
        uint32_t index = static_cast<uint32_t>(state) * static_cast<uint32_t>(machine.class_count) +
                         static_cast<uint32_t>(k);
        const transition_cell& cell = machine.table[index];
        // Taken before the call, the next state is the only part of the cell
        // that must outlive it.
        state = cell.next_state;
        cell.action(byte);
    };
    int16_t status;
    if constexpr (reach == input_reach::UNLIMITED && machine.take_runs != nullptr) {
        status = run_filter<reach>([&state, &step](uint8_t byte) {
            step(byte);
            state = machine.take_runs(state);
        });
    } else {
        status = run_filter<reach>(step);
    }
    if (status == STATUS_WHOLE_INPUT) machine.at_end[state]();
    return status;
}

#endif
