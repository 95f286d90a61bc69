// The loop that every program runs over standard input, and the table-driven
// transducer that two of them run inside it.
#ifndef CORE_FILTER_H
#define CORE_FILTER_H

#include <stdint.h>

constexpr int16_t INPUT_LIMIT = 3000;

// Handles one counted input byte. A step may read further bytes itself with
// read_byte; those are never counted.
typedef void (*byte_step)(uint8_t byte);

// Reads standard input byte by byte, counting each byte it reads itself, and
// hands every byte to `step` until the input ends (STATUS_WHOLE_INPUT) or a
// byte's count exceeds INPUT_LIMIT (STATUS_INPUT_LIMIT): that byte is dropped
// and nothing more is read.
int16_t run_filter(byte_step step);

typedef int16_t input_class;
typedef int16_t machine_state;

// Called with the byte that chose the cell; writes through write_byte.
typedef void (*action_routine)(uint8_t byte);

// Called once when the input ends, for the state the machine stands in:
// writes what that state holds back. Not called when the input limit stops
// the run.
typedef void (*end_routine)();

struct transition_cell {
    action_routine action;
    machine_state next_state;
};

// A machine of S states and C input classes: `table` is S rows of C cells,
// row 0 first, and `at_end` has one routine for each state.
struct transducer {
    input_class (*classify)(uint8_t byte);
    const transition_cell* table;
    int16_t class_count;
    const end_routine* at_end;
};

// Runs the machine from state 0 in the filter loop and gives the loop's status.
int16_t run_transducer(const transducer& machine);

#endif
