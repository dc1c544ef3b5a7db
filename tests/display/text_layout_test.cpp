/*
 * Checks the line breaker apart from fonts, by giving it a measure in which each decoded character
 * has the same width. A table compares exact lines for breaks, spaces, long words and punctuation,
 * then a paragraph is wrapped at many widths to test the punctuation rule in general, and last a
 * string with broken UTF-8 must still come to an end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text_layout.h"

using namespace plat::text;

namespace {

// Every character is 10 px wide, so widths below read as "characters per line" times 10.
double fixed_measure(std::string_view s) {
    double w = 0;
    size_t i = 0;
    while (i < s.size()) {
        // Moves i past one character, however many bytes it takes, so "一二" measures 20 and not 60.
        // The loop ends only because i advances on malformed bytes too.
        decode_utf8(s, i);
        w += 10;
    }
    return w;
}

using Lines = std::vector<std::string>;

struct Case {
    const char* name;
    const char* text;
    double width;
    Lines expected;
};

TEST(Line_breaker, Table) {
    // A width of 0 turns wrapping off. In "一二三，四五" at 30, three characters fit but the comma would
    // start the next line, so 三 moves down with it: "一二", "三，四", "五".
    const Case cases[] = {
        {"empty text has no lines", "", 100, {}},
        {"no wrap keeps one line", "hello world again", 0, {"hello world again"}},
        {"newline and return both break", "a\nb\rc", 0, {"a", "b", "c"}},
        {"newline then return is two breaks", "a\n\rb", 0, {"a", "", "b"}},
        {"a trailing break leaves an empty line", "a\n", 0, {"a", ""}},
        {"latin breaks at spaces, dropping them", "hello world again", 110,
         {"hello world", "again"}},
        {"leading spaces of a paragraph stay", "  ab cd", 50, {"  ab", "cd"}},
        {"overlong latin word is broken", "abcdefghij", 40, {"abcd", "efgh", "ij"}},
        {"overlong word after text starts a new line", "ab abcdefgh", 50, {"ab", "abcde", "fgh"}},
        {"cjk breaks between any two characters", "一二三四五六七", 30, {"一二三", "四五六", "七"}},
        {"comma never starts a line", "一二三，四五", 30, {"一二", "三，四", "五"}},
        {"full stop never starts a line", "一二三。", 30, {"一二", "三。"}},
        {"a run of closing marks stays with its character", "一二三」。四", 30, {"一二", "三」。", "四"}},
        {"enumeration comma and colon", "甲乙、丙丁：戊", 20, {"甲", "乙、", "丙", "丁：", "戊"}},
        {"opening mark never ends a line", "一二「三四」", 30, {"一二", "「三", "四」"}},
        {"latin word next to cjk breaks between them", "攻擊力ATK提升", 40, {"攻擊力", "ATK提", "升"}},
        {"wrapping and breaks together", "一二三四\n五", 20, {"一二", "三四", "五"}},
        {"a single character wider than the line still shows", "一", 5, {"一"}},
        {"letters past ascii stay in their word", "x café", 50, {"x", "café"}},
        {"roman numerals stay with their word", "ab LvⅢ", 50, {"ab", "LvⅢ"}},
        {"a mark after an overlong word hangs", "abcdefgh。", 40, {"abcd", "efgh。"}},
        {"a comma after an overlong word hangs", "abcdefgh,", 40, {"abcd", "efgh,"}},
        {"a mark after a blank stays with the word before", "ab cd ，ef", 50, {"ab", "cd ，", "ef"}},
        {"so does a latin one", "ab cd !ef", 50, {"ab", "cd !", "ef"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(break_lines(c.text, c.width, fixed_measure), c.expected) << c.name;
    }
}

TEST(Line_breaker, NoLineStartsWithClosingPunctuation) {
    // Wrap a long paragraph at every width: no line may begin with a closing mark.
    const std::string para =
        "勇者踏上旅程，穿過森林、越過高山。他說：「我一定會回來！」村民們問：「真的嗎？」（完）";
    // The widths run from 20 to 120 px.
    for (int chars = 2; chars <= 12; ++chars) {
        for (const auto& line : break_lines(para, chars * 10.0, fixed_measure)) {
            // Stops here on an empty line, which has no first character to decode.
            ASSERT_FALSE(line.empty());
            size_t i = 0;
            char32_t first = decode_utf8(line, i);
            EXPECT_FALSE(is_closing_punct(first)) << chars << " chars: " << line;
            EXPECT_LE(fixed_measure(line), chars * 10.0 + 30) << line;  // a few marks may hang
        }
    }
}

TEST(Line_breaker, MalformedUtf8DoesNotStall) {
    // E4 B8 opens a three-byte character whose last byte is absent, and FF is never valid in
    // UTF-8. The literal is split because "cd" would otherwise be read as more hex digits of the
    // escape before it.
    const std::string bad = "ab\xE4\xB8" "cd\xFF";
    auto lines = break_lines(bad, 20, fixed_measure);
    EXPECT_FALSE(lines.empty());
}

}  // namespace
