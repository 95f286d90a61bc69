// WISPANE as its users see it: each HTML tag becomes one space.
#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "run_program.h"
#include "tags_model.h"

namespace {

const program_entry WISPANE("WISPANE", "WISPANE  Sample  max 3 kilo byte  \n",
                            "<p class=\"a>b\">Hello,\t<b>world</b> 1<2 and <<i>x</i>\r\n",
                            tags_model::run);

const std::vector<io_case> TAG_CASES = {
    {"a<b>c</b>d", "a c d"},
    {"<p>Hello, <b>world</b>!</p>\n", " Hello,  world ! \r\n"},  // nothing is merged
    {"</p>", " "},
    {"<!-- x -->", " "},
    {"<!-- a > b -->", "  b -->"},  // a comment ends at its first '>'
    {"<!DOCTYPE html>", " "},
    {"<<", "<<"},  // a '<' still held at the end is text
    {"<<b>x", "< x"},
    {"<<>", "<<>"},
    {"<>", "<>"},
    {"< a", "< a"},
    {"1<2 and 3>2", "1<2 and 3>2"},
    {"<?xml version=\"1.0\"?>", "<?xml version=\"1.0\"?>"},
    {"<a title=\"x>y\">z", " z"},   // a '>' between double quotes ends no tag
    {"<a title='x>y'>z", " y'>z"},  // the apostrophe does not quote
    {"say \"hi <b>", "say \"hi <b>"},
    {"\"<b>\"<i>x", "\"<b>\" x"},
    {"<b>\"</b>text<i>", " \"</b>text<i>"},
    {"<\"x\">", "<\"x\">"},
    {"<a\">\n<\">b>\"<i>", " b>\"<i>"},  // quotes last across a line end, from tag to text
    {"a\tb", "a b"},
    {"\t<\t>\t", " < > "},
    {"<a\thref=x>y", " y"},
    {"<a\nhref=x>y\n", " y\r\n"},
    {"\x01\x08\x0b\x1f<\x01>\x0c", "\x01\x08\x0b\x1f<\x01>\x0c"},  // other control bytes pass
    {"abc<", "abc<"},
    {"abc<def ghi", "abc "},  // an unclosed tag drops the rest
    {"<a<b>c", " c"},
    {"<script>if (a<b) x;</script>", " if (a "},
    {"a &lt;b&gt; c", "a &lt;b&gt; c"},
    {"<A HREF=x>Z</A>", " Z "},
    {"<Z>@<@>[<[>`<`>{<{>", " @<@>[<[>`<`>{<{>"},  // the bytes beside the letter ranges
    {"<a>A<z>z<A>", " A z "},
    // '<', '>', '!', '/' and letters with the top bit set are other bytes.
    {"\xbc"
     "b\xbe <\xc1> <\xe1> <\xfa> <\xa1> <\xaf> <\x80> <\xff>",
     "\xbc"
     "b\xbe <\xc1> <\xe1> <\xfa> <\xa1> <\xaf> <\x80> <\xff>"},
    {"\x82\xa0<\x82\xa0>", "\x82\xa0<\x82\xa0>"},  // Shift-JIS after '<' opens no tag
    {"\xa4\xa2<b>\xa4\xa4</b>", "\xa4\xa2 \xa4\xa4 "},
    {"<b\r\n>x", " x"},
    {"<\x1a>", "<"},  // the input ends with a '<' held
};

TEST(wispane, replaces_each_tag_by_one_space) { expect_filter("WISPANE", TAG_CASES); }

TEST(wispane, a_held_lt_is_lost_when_the_limit_cuts_the_input) {
    const std::string letters(2999, 'a');
    const std::vector<io_case> cases = {
        {letters + "<b>cd", letters, 3, "2999 letters, a tag and more"},
        {letters + "<", letters + "<", 0, "2999 letters and a '<'"},
    };
    expect_filter("WISPANE", cases);
}

TEST(wispane, copies_text_without_lt_or_tab_whatever_quotes_it_holds) {
    std::string text;
    for (int i = 0; i < 2900; ++i) {
        int c = (i * 37) % 256;
        if (c != '<' && c != '\t' && c != '\r' && c != '\n' && c != 0x1a) text += char(c);
    }
    expect_filter("WISPANE", {{text, text, 0, "every byte but '<', tab, CR, LF and 0x1A"}});
}

// Over input of any length, as zentai runs WISPANE's rules. A '<' that a
// long input ends on is written, as at the end of a short one.
TEST(wispane, zentai_writes_what_the_machine_holds_at_the_end_of_a_long_input) {
    const std::string text(5000, 'a');
    const std::string out(5000, 'a');
    expect_zentai("WISPANE", {
                                 {text + "<", out + "<", 0, "a '<'"},
                                 {text + "<b", out + " ", 0, "an unclosed tag"},
                                 {text + "\"<b>", out + "\"<b>", 0, "a quoted stretch"},
                             });
}

// WISPANE's rules over the whole input, as its model states them.
std::string stripped(const std::string& input) { return modelled("WISPANE", input); }

TEST(wispane, zentai_keeps_the_state_across_the_limit_and_the_requests) {
    const std::string x2980(2980, 'x');
    // The tag over three lines crosses byte 3000.
    const std::string across = x2980 + "\n<a href=\"a.html\"\n   title=\"t\">link</a>";
    ASSERT_EQ(stripped(across), as_written(x2980 + "\n link "));

    // A quoted stretch from byte 1010 to byte 1100 of a tag, holding '>' and
    // a tag, across the end of the first request.
    const std::string quoted = std::string(1000, 'q') + "<a title=\"" + std::string(50, '>') +
                               "<b>" + std::string(37, '-') + "\">after<i>x";
    const std::string comment =
        repeated("<p>text\n", 400) + "<!-- <b>bold</b> -->tail" + repeated("<br>\n", 300);
    const std::string quote_in_text =
        std::string(3500, 't') + "say \"<b>hi</b>\" <i>" + repeated("line\n", 500) + "\"<u>u";
    expect_zentai(
        "WISPANE",
        {
            {across, as_written(x2980 + "\n link "), 0, "a tag over three lines across byte 3000"},
            {quoted, std::string(1000, 'q') + " after x", 0, "a quoted stretch across a request"},
            {comment, stripped(comment), 0, "a comment holding <b> after byte 3000"},
            {quote_in_text, stripped(quote_in_text), 0, "a quote in text over many lines"},
        });
    // The model says where the comment ends: at its first '>'.
    EXPECT_EQ(stripped("a<!-- <b>bold</b> -->z"), "a bold  -->z");
}

TEST(wispane, zentai_follows_the_rules_on_random_long_html) {
    std::mt19937 random(2112);
    static const char* const PIECES[] = {"<p>",
                                         "</p>",
                                         "<a href=\"x.html\">",
                                         "\"",
                                         "<",
                                         ">",
                                         "<!-- ",
                                         " -->",
                                         "\n",
                                         "\r\n",
                                         "\t",
                                         "text ",
                                         "<b\nclass=\"c\"\n>",
                                         "1<2",
                                         "\xa4\xa2",
                                         "<<"};
    for (int round = 0; round < 5; ++round) {
        std::string input;
        while (input.size() < 20000) input += PIECES[random() % std::size(PIECES)];
        expect_zentai("WISPANE", {{input, stripped(input), 0, "random HTML of 20000 bytes"}});
    }
}

}  // namespace
