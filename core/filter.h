// The loop that every program runs over standard input, and the table-driven
// transducer that two of them run inside it. Both are templates over what
// they run, so that a program's step, classifier and table are constants of
// its own loop.
#ifndef CORE_FILTER_H
#define CORE_FILTER_H

#include <stddef.h>
#include <stdint.h>

#include "runs.h"
#include "streams.h"

constexpr int16_t INPUT_LIMIT = 3000;

// How far the filter loop reads. The programs stop at INPUT_LIMIT, which a
// program fixes when it is built; their unlimited entries, built from the
// same rules, read the whole input, where no 16-bit count could keep up.
enum class input_reach { UP_TO_THE_LIMIT, UNLIMITED };

// Reads standard input byte by byte, counting each byte it reads itself, and
// hands every byte to `step` until the input ends (STATUS_WHOLE_INPUT) or a
// byte's count exceeds INPUT_LIMIT (STATUS_INPUT_UNREAD): that byte is dropped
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
        if (input_count > INPUT_LIMIT) return STATUS_INPUT_UNREAD;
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
// then is its address a constant to every compiler and sanitizer, which the
// checks of a machine need when it is built.
static inline void end_put_nothing() {}

struct transition_cell {
    action_routine action;
    machine_state next_state;
};

// A machine's table: S rows of C cells, row r for state r and column k for
// input class k.
template <size_t S, size_t C>
using transition_table = transition_cell[S][C];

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
// columns.
constexpr bool classes_fit(const byte_classes& classes, size_t class_count) {
    for (input_class k : classes.of) {
        if (k >= class_count) return false;
    }
    return true;
}

// True when a machine of S states and C classes is complete: every cell names
// a routine and one of the S rows, every state has an end routine, and every
// state is reached from state 0. make_transducer checks it, so that a cell
// left out, a row too few or a next state that is no row stops the build.
template <size_t S, size_t C>
constexpr bool machine_is_complete(const transition_table<S, C>& table,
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

// A run that the unlimited path takes many bytes at a time, in place of the
// cells it stands for: in `state`, under the classifier's flag `quoted`,
// each byte that `bytes` holds has a cell that names `routine` and leads
// back to `state`, and leaves the flag as it was.
enum class run_kind {
    COPY,   // the routine writes the byte, as `written_as` gives it (none: as it
            // came), the same byte as the run's `change`
    SKIP,   // the routine writes nothing
    PAIRS,  // the routine reads a second byte, which `seconds` holds, and
            // writes jis_to_sjis of the two
};

struct byte_run {
    run_kind kind;
    machine_state state;
    bool quoted;
    action_routine routine;
    byte_set bytes;  // of a pair, its first byte
    byte_set seconds = {};
    uint8_t (*written_as)(uint8_t byte) = nullptr;
    byte_change change = {};
};

// A machine of C input classes: `table` holds its rows of C cells, row 0
// first, and `at_end` one routine for each row. `start` sets the
// classifier's own variables to their starting values; `flag` is the
// classifier's flag, where it has one. Made by make_transducer alone.
template <size_t C>
struct transducer {
    void (*start)();
    input_class (*classify)(uint8_t byte);
    const transition_cell (*table)[C];
    const end_routine* at_end;
    const bool* flag;
    // The runs of the unlimited path: run_count of them at `runs`.
    const byte_run* runs;
    size_t run_count;
};

// True when each run stands for the cells of `table` it takes the place of
// (byte_run), the classes of its bytes taken from `classes[quoted]` and the
// flag's next value from `flag_after` (none: the classifier keeps no flag).
// No run takes a CR or a 0x1A, whose rules are the input stream's; a run
// that copies writes each byte as its routine does (an LF as CR LF, as
// write_byte does).
template <size_t S, size_t C, size_t V, size_t R>
constexpr bool runs_stand_for_their_cells(const transition_table<S, C>& table,
                                          const byte_classes (&classes)[V],
                                          bool (*flag_after)(bool flag, uint8_t byte),
                                          const byte_run (&runs)[R]) {
    for (const byte_run& run : runs) {
        if (run.state < 0 || static_cast<size_t>(run.state) >= S) return false;
        if (run.quoted && (V < 2 || flag_after == nullptr)) return false;
        const byte_classes& of = classes[run.quoted ? 1 : 0];
        for (int value = 0; value < 256; ++value) {
            uint8_t byte = static_cast<uint8_t>(value);
            bool streams_own = byte == CARRIAGE_RETURN || byte == END_OF_FILE_MARK;
            if (run.kind == run_kind::PAIRS && run.seconds.holds(byte) && streams_own) return false;
            if (!run.bytes.holds(byte)) continue;
            if (streams_own) return false;
            const transition_cell& cell = table[run.state][of.of[byte]];
            if (cell.action != run.routine || cell.next_state != run.state) return false;
            if (flag_after != nullptr && flag_after(run.quoted, byte) != run.quoted) return false;
            uint8_t written = run.written_as != nullptr ? run.written_as(byte) : byte;
            if (run.kind == run_kind::COPY && written != run.change.of(byte)) return false;
        }
    }
    return true;
}

// Called where a check of make_transducer fails, which stops the build: no
// call of it is a constant.
void the_table_is_incomplete();
void a_class_names_no_column();
void a_run_stands_for_no_cells_of_the_table();

// The machine of `table`, `at_end` and `runs`, checked as it is built: its
// class count is the table's, the machine is complete, every class names a
// column, and every run stands for its cells. `classes` are the classifier's
// (one set for each value of its flag, where it has one: `flag` and its
// `flag_after`).
template <size_t S, size_t C, size_t V, size_t R>
consteval transducer<C> make_transducer(void (*start)(), input_class (*classify)(uint8_t byte),
                                        const transition_table<S, C>& table,
                                        const end_routine (&at_end)[S],
                                        const byte_classes (&classes)[V], const bool* flag,
                                        bool (*flag_after)(bool flag, uint8_t byte),
                                        const byte_run (&runs)[R]) {
    if (!machine_is_complete(table, at_end)) the_table_is_incomplete();
    for (const byte_classes& of : classes) {
        if (!classes_fit(of, C)) a_class_names_no_column();
    }
    if (!runs_stand_for_their_cells(table, classes, flag_after, runs)) {
        a_run_stands_for_no_cells_of_the_table();
    }
    return {start, classify, table, at_end, flag, runs, R};
}

// Takes the runs of `machine` that stand for the state given, from run i on,
// in `form`.
template <const auto& machine, run_form form, size_t i = 0>
void take_runs(machine_state state) {
    if constexpr (i < machine.run_count) {
        constexpr byte_run run = machine.runs[i];
        bool quoted = machine.flag != nullptr && *machine.flag;
        if (state == run.state && quoted == run.quoted) {
            if constexpr (run.kind == run_kind::COPY) copy_run<run.bytes, run.change, form>();
            if constexpr (run.kind == run_kind::SKIP) skip_run<run.bytes, form>();
            if constexpr (run.kind == run_kind::PAIRS) {
                convert_pairs<run.bytes, run.seconds, 0xFF, form>();
            }
        }
        take_runs<machine, form, i + 1>(state);
    }
}

// Runs `machine` from state 0 in the filter loop and gives the loop's status.
// The unlimited path takes the machine's runs after each byte's routine, in
// `form`; byte by byte, it runs the table alone.
template <const auto& machine, input_reach reach = input_reach::UP_TO_THE_LIMIT,
          run_form form = NATIVE_RUN_FORM>
int16_t run_transducer() {
    machine.start();
    machine_state state = 0;
    auto step = [&state](uint8_t byte) {
        input_class k = machine.classify(byte);
        const transition_cell& cell = machine.table[state][k];
        // Taken before the call, the next state is the only part of the cell
        // that must outlive it.
        state = cell.next_state;
        cell.action(byte);
    };
    int16_t status;
    if constexpr (reach == input_reach::UNLIMITED && form != run_form::BYTE_BY_BYTE) {
        status = run_filter<reach>([&state, &step](uint8_t byte) {
            step(byte);
            take_runs<machine, form>(state);
        });
    } else {
        status = run_filter<reach>(step);
    }
    if (status == STATUS_WHOLE_INPUT) machine.at_end[state]();
    return status;
}

#endif
