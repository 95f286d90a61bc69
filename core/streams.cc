#include "streams.h"

#include "system.h"

// Set up by start_process in the buffers that the executable hands it: no
// buffer memory is ever asked for.
input_stream standard_input;
output_stream standard_output;

namespace {

output_stream error_stream;
const char* program_name;
// Whether an LF of the executable's own texts goes out as CR LF.
bool own_lines_end_in_cr_lf;

void open_output(output_stream& stream, int handle, uint8_t* buffer, int32_t size,
                 stream_behaviour behaviour) {
    stream.handle = handle;
    stream.buffer = buffer;
    stream.next = buffer;
    bool by_byte = behaviour.device_output_by_byte && system_is_character_device(handle);
    stream.limit = by_byte ? buffer : buffer + size;
    stream.error = 0;
    stream.failed_write_ends_run = false;
}

[[noreturn]] void end_at_failed_write(int32_t error);

// Hands `count` bytes to the system, going on after a request that took
// only part of them. What the system refuses is lost; the first refusal is
// kept for the report at the end of the run.
void hand_to_system(output_stream& stream, const uint8_t* bytes, int32_t count) {
    while (count > 0) {
        system_result put = system_write(stream.handle, bytes, count);
        if (put.error != 0) {
            if (stream.failed_write_ends_run) end_at_failed_write(put.error);
            if (stream.error == 0) stream.error = put.error;
            return;
        }
        bytes += put.count;
        count -= put.count;
    }
}

void flush(output_stream& stream) {
    hand_to_system(stream, stream.buffer, static_cast<int32_t>(stream.next - stream.buffer));
    stream.next = stream.buffer;
}

// A full buffer goes out when the next byte arrives, not when it fills.
void put_raw(output_stream& stream, uint8_t byte) {
    if (stream.limit == stream.buffer) {
        hand_to_system(stream, &byte, 1);
        return;
    }
    if (stream.next == stream.limit) flush(stream);
    *stream.next++ = byte;
}

void put(output_stream& stream, uint8_t byte) {
    if (byte == LINE_FEED) put_raw(stream, CARRIAGE_RETURN);
    put_raw(stream, byte);
}

// The executable's own texts: only their line ends differ from what put gives.
void put_own(output_stream& stream, uint8_t byte) {
    if (byte == LINE_FEED && own_lines_end_in_cr_lf) put_raw(stream, CARRIAGE_RETURN);
    put_raw(stream, byte);
}

void put_text(output_stream& stream, const char* text) {
    for (; *text != '\0'; ++text) put_own(stream, static_cast<uint8_t>(*text));
}

void report(const char* what, int32_t error) {
    put_text(error_stream, program_name);
    put_text(error_stream, what);
    put_text(error_stream, system_error_text(error));
    put_own(error_stream, LINE_FEED);
}

// Writes `number` in decimal, from its highest digit down.
void put_number(output_stream& stream, uint64_t number) {
    uint64_t scale = 1;
    while (number / scale >= 10) scale *= 10;
    for (; scale != 0; scale /= 10)
        put_raw(stream, static_cast<uint8_t>('0' + number / scale % 10));
}

// Reports what the run left unread and every failure it saw, in the order
// they came (input that goes on after the end mark, a failed read, a failed
// write), and ends the process: with STATUS_STREAM_ERROR after a failure, as
// a failure outranks input left unread.
[[noreturn]] void end_with_reports(int16_t status) {
    if (standard_input.goes_on_after_mark != 0) {
        put_text(error_stream, program_name);
        put_text(error_stream, ": input goes on after the 0x1A end-of-text mark at byte ");
        put_number(error_stream, standard_input.goes_on_after_mark);
        put_text(error_stream, "; remove the marks to convert it all\n");
        if (status == STATUS_WHOLE_INPUT) status = STATUS_INPUT_UNREAD;
    }
    if (standard_input.error != 0) report(": read error: ", standard_input.error);
    if (standard_output.error != 0) report(": write error: ", standard_output.error);
    if (standard_input.error != 0 || standard_output.error != 0) status = STATUS_STREAM_ERROR;
    // Nothing is done about a failure to write the error stream itself: a
    // user may close or fill it to silence the banner.
    flush(error_stream);
    system_exit(status & 0xFF);
}

// What standard output holds is lost: only bytes that the system has taken
// are written, so the output is a prefix of the run's whole output. A failed
// read before it is reported too.
void end_at_failed_write(int32_t error) {
    standard_output.error = error;
    end_with_reports(STATUS_STREAM_ERROR);
}

// A mark or a line end after the end mark, which holds no text: DOS files
// may be padded with marks to their end, and an editor or echo may end the
// line that holds the mark.
bool is_padding(uint8_t byte) {
    return byte == END_OF_FILE_MARK || byte == LINE_FEED || byte == CARRIAGE_RETURN;
}

// Finds out whether input goes on after the end mark just taken, at
// in.next - 1, as far as the kind of standard input lets it be known without
// waiting (look_past_end_mark), and leaves nothing held.
void look_past_end_mark(input_stream& in) {
    const uint64_t mark = in.taken_before + static_cast<uint64_t>(in.next - in.buffer);
    if (system_is_character_device(STANDARD_INPUT)) return;
    const bool reads_on = system_is_regular_file(STANDARD_INPUT);
    for (;;) {
        for (; in.next != in.end; ++in.next) {
            if (!is_padding(*in.next)) {
                in.goes_on_after_mark = mark;
                return;
            }
        }
        if (!reads_on) return;
        system_result got = system_read(STANDARD_INPUT, in.buffer, in.size);
        in.next = in.buffer;
        in.end = in.buffer + got.count;
        *in.end = END_OF_FILE_MARK;
        if (got.count == 0) {
            in.error = got.error;
            return;
        }
    }
}

// Sets up the streams, and gives the argument count for the main routine:
// at least 1 (the program itself), and one that fits 16 bits.
int16_t open_streams(const char* name, int argument_count, const stream_buffers& buffers,
                     stream_behaviour behaviour) {
    program_name = name;
    own_lines_end_in_cr_lf = !behaviour.own_lines_end_as_system || SYSTEM_LINES_END_IN_CR_LF;
    standard_input.buffer = buffers.input;
    standard_input.size = buffers.size;
    standard_input.next = buffers.input;
    standard_input.end = buffers.input;
    *standard_input.end = END_OF_FILE_MARK;
    standard_input.ended = false;
    standard_input.error = 0;
    standard_input.look_past_end_mark = behaviour.look_past_end_mark;
    standard_input.taken_before = 0;
    standard_input.goes_on_after_mark = 0;
    // A regular file never waits: its output goes out a full buffer at a time.
    standard_input.write_out_first =
        behaviour.write_out_before_waiting_read && !system_is_regular_file(STANDARD_INPUT);
    open_output(standard_output, STANDARD_OUTPUT, buffers.output, buffers.size, behaviour);
    standard_output.failed_write_ends_run = behaviour.failed_write_ends_run;
    open_output(error_stream, ERROR_STREAM, buffers.error, buffers.size, behaviour);
    if (argument_count > INT16_MAX) return INT16_MAX;
    if (argument_count > 1) return static_cast<int16_t>(argument_count);
    return 1;
}

}  // namespace

void start_process(const char* name, int argument_count, main_routine main,
                   const stream_buffers& buffers, stream_behaviour behaviour) {
    int16_t count = open_streams(name, argument_count, buffers, behaviour);
    end_process(main(count));
}

void start_process(const char* name, int argument_count, char** argument_words,
                   command_routine main, const stream_buffers& buffers,
                   stream_behaviour behaviour) {
    int16_t count = open_streams(name, argument_count, buffers, behaviour);
    end_process(main(count, argument_words));
}

int16_t read_byte_slow_path() {
    input_stream& in = standard_input;
    for (;;) {
        if (in.ended) return END_OF_INPUT;
        if (in.next == in.end) {
            if (in.write_out_first) flush(standard_output);
            in.taken_before += static_cast<uint64_t>(in.end - in.buffer);
            system_result got = system_read(STANDARD_INPUT, in.buffer, in.size);
            if (got.count == 0) {
                in.error = got.error;
                in.ended = true;
                return END_OF_INPUT;
            }
            in.next = in.buffer;
            in.end = in.buffer + got.count;
            *in.end = END_OF_FILE_MARK;
        }
        uint8_t byte = *in.next++;
        if (byte == CARRIAGE_RETURN) continue;
        if (byte == END_OF_FILE_MARK) {
            // What the buffer still holds is never delivered.
            if (in.look_past_end_mark) look_past_end_mark(in);
            in.next = in.end;
            in.ended = true;
            return END_OF_INPUT;
        }
        return byte;
    }
}

void write_byte_slow_path(uint8_t byte) { put(standard_output, byte); }

void write_code_slow_path(uint16_t code) {
    put(standard_output, static_cast<uint8_t>(code >> 8));
    put(standard_output, static_cast<uint8_t>(code & 0xFF));
}

void write_error_text(const char* text) { put_text(error_stream, text); }

void write_output_text(const char* text) { put_text(standard_output, text); }

void end_process(int16_t status) {
    flush(standard_output);
    end_with_reports(status);
}
