// Runs of input bytes taken many at a time: a word of bytes is loaded, the
// bytes that end a run are found in it by their positions, and the bytes
// before the first of them are taken at once. A run works only on the bytes
// held in standard input (`next` to `end`) and on the room left in standard
// output (`next` to `limit`): it never loads or stores outside them, and it
// never asks the system for anything, so that a buffer is written out only
// by the stream, full, and a failed write still ends the run there.
//
// Each primitive comes in three forms of the same result: byte by byte, an
// 8-byte word (portable, its bytes ranked by address on any machine) and a
// 16-byte SSE2 vector where the compiler says SSE2 is there.
#ifndef CORE_RUNS_H
#define CORE_RUNS_H

#include <stddef.h>
#include <stdint.h>
#include <string.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "streams.h"

enum class run_form { BYTE_BY_BYTE, PORTABLE, SSE2 };

#if defined(FILTERS_BYTE_BY_BYTE)
constexpr run_form NATIVE_RUN_FORM = run_form::BYTE_BY_BYTE;
#elif defined(__SSE2__)
constexpr run_form NATIVE_RUN_FORM = run_form::SSE2;
#else
constexpr run_form NATIVE_RUN_FORM = run_form::PORTABLE;
#endif

// The bytes from `low` to `high` but those listed in `except`: the bytes a
// run takes.
struct byte_set {
    uint8_t low = 0x00;
    uint8_t high = 0xFF;
    uint8_t except[6] = {};
    uint8_t except_count = 0;

    constexpr bool holds(uint8_t byte) const {
        if (byte < low || byte > high) return false;
        for (uint8_t i = 0; i < except_count; ++i) {
            if (byte == except[i]) return false;
        }
        return true;
    }
};

// The 8-byte word. Byte i of a word is the byte at address i, whatever the
// machine's byte order: a word is loaded and stored through these two alone.
namespace word {

constexpr ptrdiff_t WIDTH = 8;
constexpr uint64_t ONES = 0x0101010101010101;
constexpr uint64_t HIGHS = 0x8080808080808080;
constexpr uint64_t LOW_SEVENS = 0x7F7F7F7F7F7F7F7F;

// The word of the 8 bytes at `from`, which must all be held.
inline uint64_t load(const uint8_t* from) {
    uint64_t w;
    memcpy(&w, from, sizeof w);
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    w = __builtin_bswap64(w);
#endif
    return w;
}

// Stores `w` in the 8 bytes at `to`, which must all be room.
inline void store(uint8_t* to, uint64_t w) {
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    w = __builtin_bswap64(w);
#endif
    memcpy(to, &w, sizeof w);
}

// The top bit of each byte of `w` that equals `value`, and no other bit.
// Exact in every byte: no carry crosses from one byte to the next.
inline uint64_t bytes_equal(uint64_t w, uint8_t value) {
    uint64_t x = w ^ (ONES * value);
    uint64_t low = (x & LOW_SEVENS) + LOW_SEVENS;
    return ~(low | x) & HIGHS;
}

// The top bit of each byte of `w` at or above `least`, exact in every byte.
inline uint64_t bytes_at_least(uint64_t w, uint8_t least) {
    uint64_t low = w & LOW_SEVENS;
    if (least >= 0x80) return w & (low + ONES * static_cast<uint8_t>(0x100 - least)) & HIGHS;
    return (w | (low + ONES * static_cast<uint8_t>(0x80 - least))) & HIGHS;
}

// The top bit of each byte of `w` that `set` does not hold.
template <byte_set set>
uint64_t bytes_outside(uint64_t w) {
    uint64_t out = 0;
    if constexpr (set.low > 0x00) out |= ~bytes_at_least(w, set.low) & HIGHS;
    if constexpr (set.high < 0xFF) out |= bytes_at_least(w, static_cast<uint8_t>(set.high + 1));
    for (uint8_t i = 0; i < set.except_count; ++i) out |= bytes_equal(w, set.except[i]);
    return out;
}

// The position of the first byte marked in a mask of top bits.
inline size_t first_marked(uint64_t marks) {
    return static_cast<size_t>(__builtin_ctzll(marks)) / 8;
}

constexpr uint64_t EVEN_BYTES = 0x0080008000800080;  // the first byte of each pair

// Four pairs, row byte first, each as jis_to_sjis converts it (lead byte
// first). Each pair stands in a 16-bit lane with its first byte low; no
// sum leaves its lane.
inline uint64_t jis_to_sjis_pairs(uint64_t w) {
    constexpr uint64_t LANE_ONES = 0x0001000100010001;
    constexpr uint64_t LANE_TOP = 0x8000800080008000;
    constexpr uint64_t LANE_BYTE = 0x00FF00FF00FF00FF;
    uint64_t row = w & LANE_BYTE;
    uint64_t cell = (w >> 8) & LANE_BYTE;
    // x >= least in each lane, as 1 in the lane, for lanes below 0x8000.
    auto at_least = [](uint64_t x, uint16_t least) {
        return ((x + LANE_ONES * static_cast<uint16_t>(0x8000 - least)) & LANE_TOP) >> 15;
    };
    uint64_t even = (row & LANE_ONES) ^ LANE_ONES;
    uint64_t trail = cell + LANE_ONES * 0x1F + even * 0x5E;
    trail += at_least(trail, 0x7F);
    uint64_t first_base = at_least(row, 0x01) & (at_least(row, 0x5F) ^ LANE_ONES);
    uint64_t lead = (((row + LANE_ONES) >> 1) & LANE_BYTE) + LANE_ONES * 0xB0 - first_base * 0x40;
    uint64_t lead_byte = (lead & LANE_BYTE) | ((trail >> 8) & LANE_BYTE);
    return lead_byte | (trail & LANE_BYTE) << 8;
}

}  // namespace word

#ifdef __SSE2__
// The 16-byte SSE2 vector: byte i is the byte at address i.
namespace vector {

constexpr ptrdiff_t WIDTH = 16;

// The vector of the 16 bytes at `from`, which must all be held.
inline __m128i load(const uint8_t* from) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
}

// Stores `v` in the 16 bytes at `to`, which must all be room.
inline void store(uint8_t* to, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(to), v); }

// A vector of 16 bytes `byte`.
inline __m128i all(uint8_t byte) { return _mm_set1_epi8(static_cast<char>(byte)); }

// Bit i set where byte i of `v` is not in `set`.
template <byte_set set>
uint32_t bytes_outside(__m128i v) {
    __m128i out = _mm_setzero_si128();
    if constexpr (set.low > 0x00) {
        __m128i at_least_low = _mm_cmpeq_epi8(_mm_max_epu8(v, all(set.low)), v);
        out = _mm_andnot_si128(at_least_low, _mm_cmpeq_epi8(v, v));
    }
    if constexpr (set.high < 0xFF) {
        __m128i at_most_high = _mm_cmpeq_epi8(_mm_min_epu8(v, all(set.high)), v);
        out = _mm_or_si128(out, _mm_andnot_si128(at_most_high, _mm_cmpeq_epi8(v, v)));
    }
    for (uint8_t i = 0; i < set.except_count; ++i) {
        out = _mm_or_si128(out, _mm_cmpeq_epi8(v, all(set.except[i])));
    }
    return static_cast<uint32_t>(_mm_movemask_epi8(out));
}

inline size_t first_marked(uint32_t marks) { return static_cast<size_t>(__builtin_ctz(marks)); }

constexpr uint32_t EVEN_BYTES = 0x5555;

// Eight pairs, row byte first, each as jis_to_sjis converts it, in 16-bit
// lanes with the first byte low.
inline __m128i jis_to_sjis_pairs(__m128i v) {
    const __m128i lane_byte = _mm_set1_epi16(0xFF);
    __m128i row = _mm_and_si128(v, lane_byte);
    __m128i cell = _mm_srli_epi16(v, 8);
    __m128i even = _mm_cmpeq_epi16(_mm_and_si128(row, _mm_set1_epi16(1)), _mm_setzero_si128());
    __m128i trail = _mm_add_epi16(cell, _mm_set1_epi16(0x1F));
    trail = _mm_add_epi16(trail, _mm_and_si128(even, _mm_set1_epi16(0x5E)));
    trail = _mm_sub_epi16(trail, _mm_cmpgt_epi16(trail, _mm_set1_epi16(0x7E)));
    __m128i first_base = _mm_and_si128(_mm_cmpgt_epi16(row, _mm_setzero_si128()),
                                       _mm_cmplt_epi16(row, _mm_set1_epi16(0x5F)));
    __m128i lead = _mm_srli_epi16(_mm_add_epi16(row, _mm_set1_epi16(1)), 1);
    lead = _mm_add_epi16(lead, _mm_set1_epi16(0xB0));
    lead = _mm_sub_epi16(lead, _mm_and_si128(first_base, _mm_set1_epi16(0x40)));
    __m128i lead_byte = _mm_or_si128(_mm_and_si128(lead, lane_byte), _mm_srli_epi16(trail, 8));
    return _mm_or_si128(lead_byte, _mm_slli_epi16(trail, 8));
}

}  // namespace vector
#endif

// A byte that a copy run writes as another: `from` as `to`. None where the
// two are the same.
struct byte_change {
    uint8_t from = 0;
    uint8_t to = 0;

    constexpr uint8_t of(uint8_t byte) const { return byte == from ? to : byte; }
};

// Copies the bytes held that `set` holds to standard output, each as
// `change` gives it, up to the first it does not hold, the end of the bytes
// held or the end of the room left. An LF that `set` holds goes out as CR LF,
// where there is room for both; `set` holds no CR or 0x1A, whose rules are
// the input stream's. Stores only in the room left, and may store there past
// the bytes it counts as written.
template <byte_set set, byte_change change, run_form form>
void copy_run() {
    static_assert(!set.holds(CARRIAGE_RETURN) && !set.holds(END_OF_FILE_MARK));
    constexpr bool lines = set.holds(LINE_FEED);
    uint8_t* from = standard_input.next;
    const uint8_t* end = standard_input.end;
    uint8_t* to = standard_output.next;
    uint8_t* limit = standard_output.limit;
    for (;;) {
        if constexpr (form == run_form::PORTABLE) {
            while (end - from >= word::WIDTH && limit - to >= word::WIDTH) {
                uint64_t w = word::load(from);
                uint64_t stops = word::bytes_outside<set>(w);
                if constexpr (lines) stops |= word::bytes_equal(w, LINE_FEED);
                if constexpr (change.from != change.to) {
                    w ^= (word::bytes_equal(w, change.from) >> 7) * (change.from ^ change.to);
                }
                word::store(to, w);
                if (stops != 0) {
                    from += word::first_marked(stops);
                    to += word::first_marked(stops);
                    break;
                }
                from += word::WIDTH;
                to += word::WIDTH;
            }
        }
#ifdef __SSE2__
        if constexpr (form == run_form::SSE2) {
            while (end - from >= vector::WIDTH && limit - to >= vector::WIDTH) {
                __m128i v = vector::load(from);
                uint32_t stops = vector::bytes_outside<set>(v);
                if constexpr (lines) {
                    stops |= static_cast<uint32_t>(
                        _mm_movemask_epi8(_mm_cmpeq_epi8(v, vector::all(LINE_FEED))));
                }
                if constexpr (change.from != change.to) {
                    __m128i changed = _mm_cmpeq_epi8(v, vector::all(change.from));
                    v = _mm_xor_si128(v,
                                      _mm_and_si128(changed, vector::all(change.from ^ change.to)));
                }
                vector::store(to, v);
                if (stops != 0) {
                    from += vector::first_marked(stops);
                    to += vector::first_marked(stops);
                    break;
                }
                from += vector::WIDTH;
                to += vector::WIDTH;
            }
        }
#endif
        while (from != end && to != limit && *from != LINE_FEED && set.holds(*from)) {
            *to++ = change.of(*from++);
        }
        if (!lines || from == end || *from != LINE_FEED || limit - to < 2) break;
        to[0] = CARRIAGE_RETURN;
        to[1] = LINE_FEED;
        to += 2;
        ++from;
    }
    standard_input.next = from;
    standard_output.next = to;
}

// Passes over the bytes held that `set` holds, up to the first it does not
// hold or the end of the bytes held, writing nothing. `set` holds no CR or
// 0x1A, whose rules are the input stream's.
template <byte_set set, run_form form>
void skip_run() {
    static_assert(!set.holds(CARRIAGE_RETURN) && !set.holds(END_OF_FILE_MARK));
    uint8_t* from = standard_input.next;
    const uint8_t* end = standard_input.end;
    if constexpr (form == run_form::PORTABLE) {
        while (end - from >= word::WIDTH) {
            uint64_t stops = word::bytes_outside<set>(word::load(from));
            if (stops != 0) {
                from += word::first_marked(stops);
                break;
            }
            from += word::WIDTH;
        }
    }
#ifdef __SSE2__
    if constexpr (form == run_form::SSE2) {
        while (end - from >= vector::WIDTH) {
            uint32_t stops = vector::bytes_outside<set>(vector::load(from));
            if (stops != 0) {
                from += vector::first_marked(stops);
                break;
            }
            from += vector::WIDTH;
        }
    }
#endif
    while (from != end && set.holds(*from)) ++from;
    standard_input.next = from;
}

// Converts the pairs held whose first byte `firsts` holds and whose second
// byte `seconds` holds, each as jis_to_sjis converts (first & mask) << 8 |
// (second & mask), and writes their codes to standard output; a whole word
// of pairs at a time, so the last few pairs held are left to the caller, as
// is a pair whose code has an LF, which goes out as CR LF. Stores only in
// the room left, and may store there past the codes it counts as written.
template <byte_set firsts, byte_set seconds, uint8_t mask, run_form form>
void convert_pairs() {
    static_assert(!firsts.holds(CARRIAGE_RETURN) && !firsts.holds(END_OF_FILE_MARK) &&
                  !seconds.holds(CARRIAGE_RETURN) && !seconds.holds(END_OF_FILE_MARK));
    uint8_t* from = standard_input.next;
    const uint8_t* end = standard_input.end;
    uint8_t* to = standard_output.next;
    uint8_t* limit = standard_output.limit;
    if constexpr (form == run_form::PORTABLE) {
        while (end - from >= word::WIDTH && limit - to >= word::WIDTH) {
            uint64_t w = word::load(from);
            uint64_t stops = (word::bytes_outside<firsts>(w) & word::EVEN_BYTES) |
                             (word::bytes_outside<seconds>(w) & ~word::EVEN_BYTES);
            uint64_t codes = word::jis_to_sjis_pairs(w & (word::ONES * mask));
            stops |= word::bytes_equal(codes, LINE_FEED);
            word::store(to, codes);
            if (stops != 0) {
                size_t taken = word::first_marked(stops) & ~static_cast<size_t>(1);
                from += taken;
                to += taken;
                break;
            }
            from += word::WIDTH;
            to += word::WIDTH;
        }
    }
#ifdef __SSE2__
    if constexpr (form == run_form::SSE2) {
        while (end - from >= vector::WIDTH && limit - to >= vector::WIDTH) {
            __m128i v = vector::load(from);
            uint32_t stops = (vector::bytes_outside<firsts>(v) & vector::EVEN_BYTES) |
                             (vector::bytes_outside<seconds>(v) & ~vector::EVEN_BYTES);
            __m128i codes = vector::jis_to_sjis_pairs(_mm_and_si128(v, vector::all(mask)));
            stops |= static_cast<uint32_t>(
                _mm_movemask_epi8(_mm_cmpeq_epi8(codes, vector::all(LINE_FEED))));
            vector::store(to, codes);
            if (stops != 0) {
                size_t taken = vector::first_marked(stops) & ~static_cast<size_t>(1);
                from += taken;
                to += taken;
                break;
            }
            from += vector::WIDTH;
            to += vector::WIDTH;
        }
    }
#endif
    standard_input.next = from;
    standard_output.next = to;
}

#endif
