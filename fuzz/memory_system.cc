// The system calls of the programs, answered from a memory_run.
#include "memory_system.h"

#include <setjmp.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>

#include "system.h"

namespace {

// The run being answered, set only while run_in_memory is at work. While it is null, a read, a
// write or an exit aborts, and the yes-or-no questions answer false.
memory_run* current = nullptr;
size_t input_position = 0;
size_t next_read_size = 0;
size_t next_write_size = 0;
jmp_buf process_end;

// Grants a request of `asked` bytes by the next entry of `sizes`, going round the list: with {1,
// 4}, requests of 1024 get 1, 4, 1, 4. An empty list grants every request whole.
int32_t allowed(const std::vector<int32_t>& sizes, size_t& next, int32_t asked) {
    if (sizes.empty()) return asked;
    int32_t most = sizes[next++ % sizes.size()];
    return std::min(asked, most);
}

}  // namespace

void run_in_memory(memory_run& run, const char* name, int argument_count, main_routine main) {
    current = &run;
    input_position = 0;
    next_read_size = 0;
    next_write_size = 0;
    run.out.clear();
    run.err.clear();
    run.read_positions.clear();
    run.reads_before_failure = 0;
    run.write_request_sizes.clear();
    run.held_over_a_read = false;
    // Stays -1 if start_process returns without system_exit having been called.
    run.status = -1;
    // Fresh buffers of the run's size, exactly: a step past an end is caught
    // by the sanitizers.
    std::vector<uint8_t> input(static_cast<size_t>(run.request_size) + 1);
    std::vector<uint8_t> output(static_cast<size_t>(run.request_size));
    std::vector<uint8_t> error(static_cast<size_t>(run.request_size));
    stream_buffers buffers{input.data(), output.data(), error.data(), run.request_size};
    // The stream state is static and set up afresh by start_process; nothing
    // the program holds survives the jump back, so no state leaks between runs.
    if (setjmp(process_end) == 0) start_process(name, argument_count, main, buffers, run.behaviour);
    current = nullptr;
}

system_result system_read(int handle, uint8_t* buffer, int32_t size) {
    if (current == nullptr || handle != STANDARD_INPUT || size <= 0) {
        fprintf(stderr, "unexpected read(%d, %d)\n", handle, size);
        abort();
    }
    // Noted before the end is checked, so that reads at the end of the input count too.
    current->read_positions.push_back(input_position);
    if (standard_output.next != standard_output.buffer) current->held_over_a_read = true;
    size_t left = current->input_size - input_position;
    // The error comes only once every byte has been delivered, and again on each later read; an
    // input_error of 0 is a plain end of input.
    if (left == 0) return {0, current->input_error};
    int32_t count = allowed(current->read_sizes, next_read_size, size);
    if (static_cast<size_t>(count) > left) count = static_cast<int32_t>(left);
    memcpy(buffer, current->input + input_position, static_cast<size_t>(count));
    input_position += static_cast<size_t>(count);
    return {count, 0};
}

system_result system_write(int handle, const uint8_t* bytes, int32_t size) {
    if (current == nullptr || size <= 0 || (handle != STANDARD_OUTPUT && handle != ERROR_STREAM)) {
        fprintf(stderr, "unexpected write(%d, %d)\n", handle, size);
        abort();
    }
    // Error text is taken whole: neither write_sizes nor failing_write touches it.
    if (handle == ERROR_STREAM) {
        current->err.append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size));
        return {size, 0};
    }
    current->write_request_sizes.push_back(size);
    // The request is already in the list, so failing_write counts from 1, and 0 fails none. The
    // failed request leaves nothing in `out`, and those after it are served again.
    if (current->write_request_sizes.size() == current->failing_write) {
        current->reads_before_failure = current->read_positions.size();
        return {0, current->write_error};
    }
    int32_t count = allowed(current->write_sizes, next_write_size, size);
    // Only the granted bytes are kept; the caller learns from the count how many remain to be
    // sent.
    current->out.append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(count));
    return {count, 0};
}

bool system_is_character_device(int handle) {
    return current != nullptr && handle != STANDARD_INPUT && current->output_is_device;
}

bool system_is_regular_file(int handle) {
    return current != nullptr && handle == STANDARD_INPUT && current->input_is_file;
}

bool system_input_is_output() { return current != nullptr && current->input_is_output; }

const char* system_error_text(int32_t error) { return strerror(error); }

void system_exit(int status) {
    if (current == nullptr) abort();
    current->status = status;
    // Lands in run_in_memory's setjmp, which now gives 1, so start_process is not run again. This
    // holds only while that call is still active, hence the abort above.
    longjmp(process_end, 1);
}
