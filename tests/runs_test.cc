// The run primitives of the core in each of their forms: the pair
// conversion in lanes against jis_to_sjis over every input, and the runs on
// the streams' own pointers, where they must stop.
#include "runs.h"

#include <gtest/gtest.h>
#include <stdint.h>
#include <string.h>

#include <string>
#include <vector>

#include "jis_to_sjis.h"
#include "streams.h"

namespace {

// The codes of `pairs` (row byte first, two bytes a pair) as a lane form
// gives them, with each byte masked by `mask` first.
using lane_form = void (*)(const uint8_t* pairs, uint8_t* codes, uint8_t mask);

void portable_lanes(const uint8_t* pairs, uint8_t* codes, uint8_t mask) {
    word::store(codes, word::jis_to_sjis_pairs(word::load(pairs) & (word::ONES * mask)));
}

#ifdef __SSE2__
void sse2_lanes(const uint8_t* pairs, uint8_t* codes, uint8_t mask) {
    vector::store(codes,
                  vector::jis_to_sjis_pairs(_mm_and_si128(vector::load(pairs), vector::all(mask))));
}
#endif

struct lane_case {
    const char* name;
    lane_form convert;
    ptrdiff_t width;
};

const lane_case LANE_FORMS[] = {
    {"portable", portable_lanes, word::WIDTH},
#ifdef __SSE2__
    {"sse2", sse2_lanes, vector::WIDTH},
#endif
};

// Every 16-bit input stands in each lane of some word, consecutive inputs
// in consecutive lanes. The raw form is TREVOLK's; BALDORN clears the top
// bit of both bytes first.
TEST(runs, convert_every_pair_in_lanes_as_jis_to_sjis_does) {
    for (const lane_case& form : LANE_FORMS) {
        for (uint8_t mask : {uint8_t{0xFF}, uint8_t{0x7F}}) {
            const size_t lanes = static_cast<size_t>(form.width) / 2;
            for (uint32_t first = 0; first <= 0xFFFF; first += static_cast<uint32_t>(lanes)) {
                uint8_t pairs[16];
                uint8_t codes[16];
                for (size_t i = 0; i < lanes; ++i) {
                    uint32_t jis = (first + i) & 0xFFFF;
                    pairs[2 * i] = static_cast<uint8_t>(jis >> 8);
                    pairs[2 * i + 1] = static_cast<uint8_t>(jis & 0xFF);
                }
                form.convert(pairs, codes, mask);
                for (size_t i = 0; i < lanes; ++i) {
                    uint32_t jis = (first + i) & 0xFFFF;
                    uint16_t masked = static_cast<uint16_t>(jis & (uint32_t{mask} << 8 | mask));
                    uint16_t sjis = jis_to_sjis(masked);
                    ASSERT_EQ(codes[2 * i], sjis >> 8) << form.name << std::hex << ' ' << jis;
                    ASSERT_EQ(codes[2 * i + 1], sjis & 0xFF) << form.name << std::hex << ' ' << jis;
                }
            }
        }
    }
}

// The streams' pointers set on buffers of the case's own, as the input and
// output streams hold them: `input` held, and `room` bytes of room.
struct held_streams {
    std::vector<uint8_t> input;
    std::vector<uint8_t> output;

    held_streams(const std::string& bytes, size_t room)
        : input(bytes.begin(), bytes.end()), output(room) {
        input.push_back(END_OF_FILE_MARK);
        standard_input.next = input.data();
        standard_input.end = input.data() + bytes.size();
        standard_output.buffer = output.data();
        standard_output.next = output.data();
        standard_output.limit = output.data() + room;
    }
    size_t taken() const { return static_cast<size_t>(standard_input.next - input.data()); }
    std::string written() const {
        return {reinterpret_cast<const char*>(output.data()),
                static_cast<size_t>(standard_output.next - output.data())};
    }
};

constexpr byte_set TEXT = {0x00, 0xFF, {CARRIAGE_RETURN, LINE_FEED, END_OF_FILE_MARK, '<'}, 4};
constexpr byte_set TEXT_LINES = {0x00, 0xFF, {CARRIAGE_RETURN, END_OF_FILE_MARK, '<'}, 3};
constexpr byte_change TAB_AS_SPACE = {'\t', ' '};
constexpr byte_set LOW_TEXT = {0x00, 0x7F, {CARRIAGE_RETURN, LINE_FEED, END_OF_FILE_MARK}, 3};
constexpr byte_set EUC_FIRSTS = {0xA1, 0xFF};
constexpr byte_set ANY_SECOND = {0x00, 0xFF, {CARRIAGE_RETURN, END_OF_FILE_MARK}, 2};

struct run_case {
    std::string input;
    size_t room;
    size_t taken;  // how many bytes the run takes, the same in every form
};

const std::string LONG(40, 'a');

const run_case COPY_CASES[] = {
    {"", 64, 0},
    {"abc", 64, 3},
    {LONG, 64, 40},
    {LONG, 17, 17},  // the room ends it
    {LONG, 0, 0},
    {LONG + "\r" + LONG, 100, 40},
    {LONG + "\n", 100, 40},
    {LONG + "\x1a" + LONG, 100, 40},
    {LONG.substr(0, 15) + "<" + LONG, 100, 15},
    {LONG.substr(0, 7) + "\x0d", 100, 7},
};

// What a copy run writes for `taken`: each byte as `change` gives it, and
// an LF as CR LF where `set` holds it.
template <byte_set set, byte_change change>
std::string copied(const std::string& taken) {
    std::string out;
    for (char c : taken) {
        if (c == '\n' && set.holds(LINE_FEED)) out += '\r';
        out += static_cast<char>(change.of(static_cast<uint8_t>(c)));
    }
    return out;
}

template <byte_set set, byte_change change, run_form form>
void check_copy(const run_case& c) {
    held_streams s(c.input, c.room);
    copy_run<set, change, form>();
    EXPECT_EQ(s.taken(), c.taken) << static_cast<int>(form) << ' ' << c.input.size();
    EXPECT_EQ(s.written(), (copied<set, change>(c.input.substr(0, c.taken))));
}

template <byte_set set, byte_change change = byte_change{}>
void check_copy_in_every_form(const run_case& c) {
    check_copy<set, change, run_form::BYTE_BY_BYTE>(c);
    check_copy<set, change, run_form::PORTABLE>(c);
#ifdef __SSE2__
    check_copy<set, change, run_form::SSE2>(c);
#endif
}

TEST(runs, copy_up_to_a_byte_of_a_rule_the_end_held_or_the_room) {
    for (const run_case& c : COPY_CASES) check_copy_in_every_form<TEXT>(c);
}

// A run that holds LF writes it as CR LF while there is room for both, and
// one that changes a byte changes it wherever it stands.
const run_case LINE_CASES[] = {
    {LONG + "\n" + LONG, 100, 81},
    {LONG + "\n\n\n" + LONG, 100, 83},
    {"\n" + LONG, 100, 41},
    {LONG.substr(0, 16) + "\n" + LONG, 17, 16},  // no room for CR LF
    {LONG.substr(0, 16) + "\n" + LONG, 18, 17},
    {LONG.substr(0, 15) + "\t\ta\t" + LONG + "<", 100, 59},
    {LONG + "\n\r", 100, 41},
};

TEST(runs, copy_lfs_as_cr_lf_and_change_tabs_where_the_run_says) {
    for (const run_case& c : LINE_CASES) check_copy_in_every_form<TEXT_LINES, TAB_AS_SPACE>(c);
}

TEST(runs, copy_below_0x80_stops_at_the_first_byte_above) {
    for (size_t at = 0; at < 40; ++at) {
        std::string input = LONG;
        input[at] = '\x80';
        check_copy_in_every_form<LOW_TEXT>({input, 64, at});
    }
}

template <run_form form>
void check_skip(const std::string& input, size_t taken) {
    held_streams s(input, 0);
    skip_run<TEXT, form>();
    EXPECT_EQ(s.taken(), taken);
}

TEST(runs, skip_up_to_a_byte_of_a_rule_or_the_end_held) {
    for (size_t at = 0; at <= 40; ++at) {
        std::string input = LONG.substr(0, at) + "<" + LONG;
        check_skip<run_form::PORTABLE>(input, at);
#ifdef __SSE2__
        check_skip<run_form::SSE2>(input, at);
#endif
    }
    check_skip<run_form::PORTABLE>(LONG, 40);
}

// Pairs are taken a whole word at a time, up to the first pair that one of
// its bytes or its code leaves to the byte-by-byte rules.
template <run_form form>
void check_pairs(const std::string& input, size_t room, size_t taken) {
    held_streams s(input, room);
    convert_pairs<EUC_FIRSTS, ANY_SECOND, 0x7F, form>();
    EXPECT_EQ(s.taken(), taken) << static_cast<int>(form) << ' ' << input.size();
    std::string expected;
    for (size_t i = 0; i < taken; i += 2) {
        uint16_t sjis =
            jis_to_sjis(static_cast<uint16_t>((input[i] & 0x7F) << 8 | (input[i + 1] & 0x7F)));
        expected += static_cast<char>(sjis >> 8);
        expected += static_cast<char>(sjis & 0xFF);
    }
    EXPECT_EQ(s.written(), expected);
}

TEST(runs, convert_pairs_up_to_one_left_to_the_rules) {
    const std::string kana = "\xa4\xa2";
    std::string pairs;
    for (int i = 0; i < 20; ++i) pairs += kana;
    for (run_form form : {run_form::PORTABLE, run_form::SSE2}) {
        if (form == run_form::SSE2 && NATIVE_RUN_FORM != run_form::SSE2) continue;
        size_t width = form == run_form::PORTABLE ? 8 : 16;
        auto check = [form](const std::string& input, size_t room, size_t taken) {
            if (form == run_form::PORTABLE) check_pairs<run_form::PORTABLE>(input, room, taken);
#ifdef __SSE2__
            if (form == run_form::SSE2) check_pairs<run_form::SSE2>(input, room, taken);
#endif
        };
        check(pairs, 64, 40 / width * width);                   // the last few are left
        check(pairs, width - 1, 0);                             // no room for a word
        check(pairs.substr(0, 6) + "a" + pairs, 64, 6);         // not a lead byte
        check(pairs.substr(0, 6) + "\xa4\r" + pairs, 64, 6);    // a CR as a second byte
        check(pairs.substr(0, 4) + "\xa4\x1a" + pairs, 64, 4);  // a 0x1A as a second byte
    }
}

}  // namespace
