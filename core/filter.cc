/*
 * Feeds standard input to a step routine byte by byte; the table-driven machine is one such step,
 * keeping its table and state in file variables between calls.
 */
#include "filter.h"

#include "streams.h"

int16_t run_filter(byte_step step) {
    int16_t input_count = 0;
    for (;;) {
        int16_t value = read_byte();
        if (value == END_OF_INPUT) return STATUS_WHOLE_INPUT;
        ++input_count;
        if (input_count > INPUT_LIMIT) return STATUS_INPUT_LIMIT;
        step(static_cast<uint8_t>(value));
    }
}

namespace {

const transducer* machine;
machine_state state;

void transducer_step(uint8_t byte) {
    input_class k = machine->classify(byte);
    // Rows are states: with 5 classes, state 2 and class 3 pick cell 2 * 5 + 3 = 13.
    const transition_cell& cell = machine->table[state * machine->class_count + k];
    cell.action(byte);
    state = cell.next_state;
}

}  // namespace

int16_t run_transducer(const transducer& program_machine) {
    machine = &program_machine;
    // Reset before the loop, so a second run does not start in the last one's state.
    state = 0;
    int16_t status = run_filter(transducer_step);
    if (status == STATUS_WHOLE_INPUT) machine->at_end[state]();
    return status;
}
