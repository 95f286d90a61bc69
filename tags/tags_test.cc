// WISPANE as its users see it: each HTML tag becomes one space.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_program.h"

namespace {

const program_entry WISPANE("WISPANE", "WISPANE  Sample  max 3 kilo byte  \n",
                            "<p class=\"a>b\">Hello,\t<b>world</b> 1<2 and <<i>x</i>\r\n");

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

}  // namespace
