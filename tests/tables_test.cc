// The transition tables and classifiers of TREVOLK and WISPANE as data: every
// cell can be run, every byte has a class, and the shape of each machine
// holds (what changes a mode, how far a sequence or a tag reaches).
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "jis_machine.h"
#include "tag_machine.h"

namespace {

// The states reachable from state 0 of a table of S rows by C columns.
template <size_t S, size_t C>
std::set<machine_state> reachable(const transition_cell (&table)[S][C]) {
    std::set<machine_state> seen = {0};
    std::vector<machine_state> todo = {0};
    while (!todo.empty()) {
        machine_state s = todo.back();
        todo.pop_back();
        for (size_t k = 0; k < C; ++k) {
            machine_state next = table[s][k].next_state;
            if (next >= 0 && next < static_cast<machine_state>(S) && seen.insert(next).second) {
                todo.push_back(next);
            }
        }
    }
    return seen;
}

TEST(jis_table, every_cell_has_a_routine_and_a_state_in_range) {
    for (machine_state s = 0; s < JIS_STATES; ++s) {
        for (input_class k = 0; k < JIS_CLASSES; ++k) {
            EXPECT_NE(jis_table[s][k].action, nullptr) << "state " << s << " class " << k;
            EXPECT_GE(jis_table[s][k].next_state, 0) << "state " << s << " class " << k;
            EXPECT_LT(jis_table[s][k].next_state, JIS_STATES) << "state " << s << " class " << k;
        }
        EXPECT_NE(jis_end_table[s], nullptr) << "state " << s;
    }
    EXPECT_EQ(reachable(jis_table).size(), static_cast<size_t>(JIS_STATES));
}

TEST(jis_table, only_an_esc_leaves_a_mode) {
    for (machine_state mode : {ST_ONE_BYTE, ST_TWO_BYTE}) {
        for (input_class k = 0; k < JIS_CLASSES; ++k) {
            machine_state expected = k == CL_ESC ? ST_ESC : mode;
            EXPECT_EQ(jis_table[mode][k].next_state, expected)
                << "state " << mode << " class " << k;
        }
    }
}

// No sequence is longer than three bytes: whatever follows ESC $ or ESC (,
// the machine is back in a mode, and after ESC it is in a mode or one byte
// further into a sequence.
TEST(jis_table, every_escape_sequence_ends_within_three_bytes) {
    for (input_class k = 0; k < JIS_CLASSES; ++k) {
        for (machine_state s : {ST_ESC_DOLLAR, ST_ESC_PAREN}) {
            machine_state next = jis_table[s][k].next_state;
            EXPECT_TRUE(next == ST_ONE_BYTE || next == ST_TWO_BYTE)
                << "state " << s << " class " << k;
        }
        machine_state next = jis_table[ST_ESC][k].next_state;
        EXPECT_NE(next, ST_ESC) << "class " << k;
    }
    // Only '$' and '(' continue a sequence after ESC.
    std::set<input_class> continuing;
    for (input_class k = 0; k < JIS_CLASSES; ++k) {
        machine_state next = jis_table[ST_ESC][k].next_state;
        if (next == ST_ESC_DOLLAR || next == ST_ESC_PAREN) continuing.insert(k);
    }
    EXPECT_EQ(continuing, (std::set<input_class>{CL_DOLLAR, CL_PAREN}));
}

TEST(classify_jis_byte, gives_every_byte_a_class_by_all_its_eight_bits) {
    const std::map<int, input_class> named = {
        {0x1B, CL_ESC}, {'$', CL_DOLLAR}, {'B', CL_B}, {'(', CL_PAREN}, {'J', CL_J}};
    for (int byte = 0; byte <= 0xFF; ++byte) {
        input_class k = classify_jis_byte(static_cast<uint8_t>(byte));
        EXPECT_GE(k, 0) << "byte " << byte;
        EXPECT_LT(k, JIS_CLASSES) << "byte " << byte;
        auto it = named.find(byte);
        EXPECT_EQ(k, it == named.end() ? CL_PLAIN : it->second) << "byte " << byte;
        // The classifier keeps no state.
        EXPECT_EQ(classify_jis_byte(static_cast<uint8_t>(byte)), k) << "byte " << byte;
    }
    // The named bytes with the top bit set are plain.
    for (int byte : {0x9B, 0xA4, 0xC2, 0xA8, 0xCA, 0x62, 0x6A}) {
        EXPECT_EQ(classify_jis_byte(static_cast<uint8_t>(byte)), CL_PLAIN) << "byte " << byte;
    }
}

TEST(tag_table, every_cell_has_a_routine_and_a_state_in_range) {
    for (machine_state s = 0; s < TAG_STATES; ++s) {
        for (input_class k = 0; k < TAG_CLASSES; ++k) {
            EXPECT_NE(tag_table[s][k].action, nullptr) << "state " << s << " class " << k;
            EXPECT_GE(tag_table[s][k].next_state, 0) << "state " << s << " class " << k;
            EXPECT_LT(tag_table[s][k].next_state, TAG_STATES) << "state " << s << " class " << k;
        }
        EXPECT_NE(tag_end_table[s], nullptr) << "state " << s;
    }
    EXPECT_EQ(reachable(tag_table).size(), static_cast<size_t>(TAG_STATES));
}

// A tag opens only where a name byte follows a '<', only a '>' outside double
// quotes (class CL_GT) closes it, and only a '<' is held. A byte of class
// CL_OTHER, as every byte between double quotes is, opens and holds nothing.
TEST(tag_table, a_tag_opens_at_lt_and_a_name_and_closes_at_gt) {
    for (machine_state s = 0; s < TAG_STATES; ++s) {
        for (input_class k = 0; k < TAG_CLASSES; ++k) {
            machine_state next = tag_table[s][k].next_state;
            if (next == ST_IN_TAG && s != ST_IN_TAG) {
                EXPECT_EQ(s, ST_AFTER_LT) << "class " << k;
                EXPECT_EQ(k, CL_NAME) << "state " << s;
            }
            if (s == ST_IN_TAG) {
                EXPECT_EQ(next, k == CL_GT ? ST_TEXT : ST_IN_TAG) << "class " << k;
            }
            if (next == ST_AFTER_LT) {
                EXPECT_EQ(k, CL_LT) << "state " << s;
            }
        }
        EXPECT_EQ(tag_table[s][CL_GT].next_state, ST_TEXT) << "state " << s;
    }
    EXPECT_EQ(tag_table[ST_TEXT][CL_OTHER].next_state, ST_TEXT);
    EXPECT_EQ(tag_table[ST_AFTER_LT][CL_OTHER].next_state, ST_TEXT);
}

input_class expected_tag_class(int byte) {
    if (byte == '<') return CL_LT;
    if (byte == '>') return CL_GT;
    if (byte == '!' || byte == '/' || (byte >= 'A' && byte <= 'Z') ||
        (byte >= 'a' && byte <= 'z')) {
        return CL_NAME;
    }
    return CL_OTHER;
}

TEST(tag_classes, give_every_byte_its_class_outside_double_quotes_and_other_between) {
    for (int byte = 0; byte <= 0xFF; ++byte) {
        EXPECT_EQ(tag_classes[0].of[byte], expected_tag_class(byte)) << "byte " << byte;
        EXPECT_EQ(tag_classes[1].of[byte], CL_OTHER) << "byte " << byte;
    }
    // The bytes beside the letter ranges, and the named bytes with the top bit set.
    for (int byte :
         {0x40, 0x5B, 0x60, 0x7B, 0xBC, 0xBE, 0xA1, 0xAF, 0xC1, 0xE1, 0xFA, 0x80, 0xFF, 0x22}) {
        EXPECT_EQ(tag_classes[0].of[byte], CL_OTHER) << "byte " << byte;
    }
}

}  // namespace
