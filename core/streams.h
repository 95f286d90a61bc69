// Standard input, standard output and the error stream as text streams:
// a CR read is dropped, a 0x1A read ends the input, and every LF written
// goes out as CR LF. Each executable hands the streams their buffers, and
// with them the size of its requests to the system, and says how its
// streams behave (stream_behaviour).
#ifndef CORE_STREAMS_H
#define CORE_STREAMS_H

#include <stddef.h>
#include <stdint.h>

constexpr int16_t END_OF_INPUT = -1;
// The programs' request size, and that of the unlimited path: past the
// latter, larger requests gained no time in the measurements of
// bench/README.md.
constexpr int32_t STREAM_BUFFER_SIZE = 1024;
constexpr int32_t UNLIMITED_STREAM_BUFFER_SIZE = 64 * 1024;

constexpr uint8_t LINE_FEED = 0x0A;
constexpr uint8_t CARRIAGE_RETURN = 0x0D;
constexpr uint8_t END_OF_FILE_MARK = 0x1A;

// Exit statuses of the programs.
constexpr int16_t STATUS_WHOLE_INPUT = 0;   // the whole input was processed
constexpr int16_t STATUS_USAGE = 1;         // arguments were given; nothing was read
constexpr int16_t STATUS_STREAM_ERROR = 2;  // a read or write failed
// Input was left unread and the output is cut: by the input limit, or by an
// end mark that input goes on after (look_past_end_mark).
constexpr int16_t STATUS_INPUT_UNREAD = 3;

// A program's main routine: takes the argument count (the program itself
// included) and gives the exit status.
typedef int16_t (*main_routine)(int16_t argument_count);

// How an executable's streams behave beyond the text convention, one choice
// a field; each is off unless it is given.
struct stream_behaviour {
    // Output to a character device is handed to the system byte by byte, so
    // that it shows at once; any other output goes a full buffer at a time.
    bool device_output_by_byte = false;
    // A failed write on standard output ends the run at once: nothing more
    // is read or written. Otherwise the bytes are lost, the run goes on, and
    // the failure is reported at the end.
    bool failed_write_ends_run = false;
    // Unless standard input is a regular file, what standard output holds is
    // written out before each read request, which may wait.
    bool write_out_before_waiting_read = false;
    // The executable's own texts and messages end their lines as the
    // platform does; otherwise every LF of theirs goes out as CR LF. The
    // converted bytes keep the CR LF rule either way.
    bool own_lines_end_as_system = false;
    // After the 0x1A that ends the input, find out whether input goes on,
    // and if so, say so at the end of the run with STATUS_INPUT_UNREAD. From
    // a regular file, read on while only marks and line ends follow it; from
    // a pipe, look only at the bytes already held, so that a writer that
    // keeps it open never holds the run; from a character device, where the
    // mark is the user's end of input, look at nothing.
    bool look_past_end_mark = false;
};

// The programs' streams: what they write shows at once on a terminal, and a
// failed write loses its bytes without stopping them.
constexpr stream_behaviour STREAM_BEHAVIOUR = {.device_output_by_byte = true};
// The streams of the unlimited path, which reads input of any length: a
// full buffer a request to any kind of handle, written out before a read
// that may wait for what a user types, and a failed write stops an endless
// input.
constexpr stream_behaviour UNLIMITED_STREAM_BEHAVIOUR = {
    .failed_write_ends_run = true,
    .write_out_before_waiting_read = true,
    .own_lines_end_as_system = true,
    .look_past_end_mark = true,
};

// An executable's stream buffers: requests of up to `size` bytes. The input
// buffer holds one byte more, for the end mark kept after the bytes held.
struct stream_buffers {
    uint8_t* input;
    uint8_t* output;
    uint8_t* error;
    int32_t size;
};

// Static storage for the stream buffers of an executable that makes requests
// of `size` bytes.
template <int32_t size>
struct stream_storage {
    static_assert(size > 0);
    uint8_t input[static_cast<size_t>(size) + 1];
    uint8_t output[static_cast<size_t>(size)];
    uint8_t error[static_cast<size_t>(size)];

    stream_buffers buffers() { return {input, output, error, size}; }
};

// A main routine that also takes the words of the command line, the
// command's own first.
typedef int16_t (*command_routine)(int16_t argument_count, char** argument_words);

// Sets up the three streams in `buffers` as `behaviour` says, runs `main`
// once and ends the process with what it gives. `program_name` starts every
// error message. The buffers must last until the process ends.
[[noreturn]] void start_process(const char* program_name, int argument_count, main_routine main,
                                const stream_buffers& buffers, stream_behaviour behaviour);
// The same for a routine that takes the command line's words as well.
[[noreturn]] void start_process(const char* program_name, int argument_count, char** argument_words,
                                command_routine main, const stream_buffers& buffers,
                                stream_behaviour behaviour);

// Writes a zero-terminated text of the executable's own to the error stream,
// or to standard output, its lines ended as its behaviour says.
void write_error_text(const char* text);
void write_output_text(const char* text);

// Writes out what standard output and then the error stream hold, reports a
// read or write failure of the run, and ends the process. A failure turns
// the status into STATUS_STREAM_ERROR.
[[noreturn]] void end_process(int16_t status);

// The streams as the inline byte routines below see them. Only streams.cc
// changes them outside those routines.
struct input_stream {
    // The bytes of the last request not yet taken run from `next` to `end`,
    // and a 0x1A is kept at `end`: a byte that needs no rule is then always
    // one that is still held.
    uint8_t* next;
    uint8_t* end;
    bool ended;       // set for good by the end of the input, a 0x1A or a failure
    int32_t error;    // the first failed request's error, or 0
    uint8_t* buffer;  // `size` bytes and the end mark
    int32_t size;
    // Standard output is written out before each request, which may wait
    // (write_out_before_waiting_read, where standard input is no regular
    // file).
    bool write_out_first;
    bool look_past_end_mark;
    // The bytes that the requests before the last one gave.
    uint64_t taken_before;
    // Where input goes on after the end mark: the mark's place in the input,
    // counted from 1 over every byte read, CRs included; 0 otherwise.
    uint64_t goes_on_after_mark;
};

struct output_stream {
    int handle;
    // The bytes held run from `buffer` to `next`, and there is room up to
    // `limit`: the end of the buffer, or its start for a character device
    // written byte by byte, which keeps no byte.
    uint8_t* next;
    uint8_t* limit;
    int32_t error;  // the first failed request's error, or 0
    uint8_t* buffer;
    bool failed_write_ends_run;  // standard output alone, where the behaviour says so
};

extern input_stream standard_input;
extern output_stream standard_output;

// Every case of read_byte and write_byte: a CR, a 0x1A, an empty input
// buffer and the end of the input; an LF, a full or no output buffer. They
// are the core's own, kept out of line so that the inline paths below stay
// small; the programs reach the output only through write_byte and
// write_code. The write slow paths take any byte or code, with every rule.
[[gnu::noinline]] int16_t read_byte_slow_path();
[[gnu::noinline]] void write_byte_slow_path(uint8_t byte);
[[gnu::noinline]] void write_code_slow_path(uint16_t code);

// The next input byte, 0 to 255, or END_OF_INPUT from then on. A byte still
// held that is neither CR nor 0x1A is taken here. Most bytes are above both
// and are told by one test; the 0x1A kept at the end of the bytes held sends
// an empty buffer to the slow path by the same tests.
inline int16_t read_byte() {
    input_stream& in = standard_input;
    uint8_t byte = *in.next;
    if (byte <= END_OF_FILE_MARK) {
        if (byte == CARRIAGE_RETURN || byte == END_OF_FILE_MARK) return read_byte_slow_path();
    }
    ++in.next;
    return byte;
}

// Puts a byte on standard output. A byte other than LF, with room left in
// the buffer, is put here.
inline void write_byte(uint8_t byte) {
    output_stream& out = standard_output;
    if (byte != LINE_FEED && out.next != out.limit) {
        *out.next++ = byte;
        return;
    }
    write_byte_slow_path(byte);
}

// Puts a two-byte code on standard output, high byte first: the same bytes
// as two write_byte calls. A code whose two bytes are both above LF, as
// every Shift-JIS code is, goes into a buffer with room for both here; the
// rest is left to the slow path.
inline void write_code(uint16_t code) {
    constexpr uint16_t HIGH_BYTE_ABOVE_LF = (LINE_FEED + 1) << 8;
    uint8_t low = static_cast<uint8_t>(code & 0xFF);
    output_stream& out = standard_output;
    if (code >= HIGH_BYTE_ABOVE_LF && low > LINE_FEED && out.limit - out.next >= 2) {
        out.next[0] = static_cast<uint8_t>(code >> 8);
        out.next[1] = low;
        out.next += 2;
        return;
    }
    write_code_slow_path(code);
}

#endif
