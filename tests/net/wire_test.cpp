// The server's text formats: forms out, answers back, numbers both ways.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "core/field_text.h"
#include "platform/form.h"

namespace {

// Tables of inputs and expected results fix the text rules shared with the server: escaping a
// form, taking an answer apart, and turning numbers into text and back. Round trips then join the
// two directions, over every byte value for forms and about two thousand doubles for numbers,
// which tables could not list. Rows expecting this NaN need a check of their own, since NaN never
// equals itself.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Names and values are escaped alike, and the pairs keep their order. A blank becomes %20, never
// "+", and an empty value still writes its "=".
TEST(Form, EncodesNamesAndValues) {
    const struct {
        // The last row gives its string a length of 4, because a plain literal would end at the
        // leading zero byte.
        plat::Form form;
        const char* body;
    } cases[] = {
        {{}, ""},
        {{{"login_cmd", "1"}, {"now_version", "10121"}}, "login_cmd=1&now_version=10121"},
        {{{"player_no_str_1", ""}, {"player_no_str_2", ""}}, "player_no_str_1=&player_no_str_2="},
        {{{"email", "a+b@x.example"}}, "email=a%2Bb%40x.example"},
        {{{"p", "a&b=c d%e?f/g#h"}}, "p=a%26b%3Dc%20d%25e%3Ff%2Fg%23h"},
        {{{"a b&c", "-._~"}}, "a%20b%26c=-._~"},
        {{{"text", "\xE4\xB8\xAD\xE6\x96\x87"}}, "text=%E4%B8%AD%E6%96%87"},  // UTF-8 bytes
        {{{"z", std::string("\0\n\x7F\xFF", 4)}}, "z=%00%0A%7F%FF"},
    };
    for (const auto& c : cases) EXPECT_EQ(plat::encode_form(c.form), c.body) << c.body;
}

// An answer is cut at "&", then each piece at its first "=", and only then unescaped. So "a=b=c"
// gives the value "b=c", while "a%3Db=1" gives the name "a=b". One bad piece rejects the whole
// answer, even if the others are fine.
TEST(Form, DecodesAnswers) {
    using F = plat::Answer_fields;
    const struct {
        const char* body;
        // nullopt means a malformed answer; an empty F is a valid answer without fields, as for ""
        // or "&".
        std::optional<F> fields;
    } cases[] = {
        {"", F{}},
        {"check_database_state=1&now_time=1700000000",
         F{{"check_database_state", "1"}, {"now_time", "1700000000"}}},
        {"m_content=Back%20at+noon%21&announce=1",
         F{{"m_content", "Back at noon!"}, {"announce", "1"}}},
        {"a=1&a=2&b=3&a=4", F{{"a", "1"}, {"b", "3"}}},  // the first copy wins
        {"a=&b", std::nullopt},                          // a piece without "="
        {"error", std::nullopt},
        {"a=1&&b=2&", F{{"a", "1"}, {"b", "2"}}},  // empty pieces are nothing
        {"&", F{}},
        {"a=b=c", F{{"a", "b=c"}}},
        {"=5", F{{"", "5"}}},
        {"a=%E4%b8%ad", F{{"a", "\xE4\xB8\xAD"}}},  // hex digits of either case
        {"a=%2", std::nullopt},
        {"a=%", std::nullopt},
        {"a=%G1", std::nullopt},
        {"a%3Db=1", F{{"a=b", "1"}}},
        {"state=1 ", F{{"state", "1 "}}},  // blanks are part of the text
        {"a=1\nb=2", F{{"a", "1\nb=2"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(plat::decode_answer(c.body), c.fields) << c.body;
}

TEST(Form, AnswerDecodingUndoesFormEncoding) {
    plat::Form form;
    std::string every_byte;
    // An int counter, because an 8-bit one could never reach 256 and the loop would not end.
    for (int b = 0; b < 256; ++b) every_byte += char(b);
    form.emplace_back("every", every_byte);
    // The decoder reads "+" as a blank, so this survives only if the encoder writes the plus as
    // %2B.
    form.emplace_back("spaces and +", " + ");
    form.emplace_back("empty", "");
    form.emplace_back("\xE6\x96\x87", "\xE4\xB8\xAD");
    auto back = plat::decode_answer(plat::encode_form(form));
    // Stops here on a rejected answer, since the next line dereferences it.
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, plat::Answer_fields(form.begin(), form.end()));
}

// The whole text must be one decimal number, with blanks allowed only around it. Blank text counts
// as 0, not as an error. Too large a number becomes NaN, while too small a one becomes 0.
TEST(FieldText, TextToNumber) {
    const struct {
        const char* text;
        double value;  // NaN: not-a-number expected
    } cases[] = {
        {"1700000000", 1700000000},
        {"12.5", 12.5},
        {"-5", -5},
        {"+3", 3},
        {".5", 0.5},
        {"5.", 5},
        {"-0.25", -0.25},
        {"1e3", 1000},
        {"2.5E-1", 0.25},
        {" 7 ", 7},
        {"\t42\r\n", 42},
        {"", 0},
        {"   ", 0},
        {"0", 0},
        {"007", 7},
        {"error", nan},
        {"NaN", nan},
        {"nan", nan},
        {"Infinity", nan},
        {"-Infinity", nan},
        {"inf", nan},
        {"1e400", nan},   // too large for a finite real
        {"-1e400", nan},
        {"123456789e99999999999", nan},
        {"1e-400", 0},    // too small to tell from 0
        {"0.000001e-400", 0},
        {"0e999999", 0},
        {"0x10", nan},
        {"1 2", nan},
        {"1,5", nan},
        {"1.2.3", nan},
        {"--1", nan},
        {"+-1", nan},
        {"-", nan},
        {".", nan},
        {"e5", nan},
        {"1e", nan},
        {"1e+", nan},
        {"5%", nan},
        {"\xD9\xA1", nan},  // a digit of another script
    };
    for (const auto& c : cases) {
        double v = core::number_of(c.text);
        if (std::isnan(c.value))
            EXPECT_TRUE(std::isnan(v)) << '"' << c.text << "\" gave " << v;
        else
            EXPECT_EQ(v, c.value) << '"' << c.text << '"';
    }
    // EXPECT_EQ treats -0.0 and 0.0 as equal, so the sign kept by a vanishing negative number is
    // checked separately.
    EXPECT_TRUE(std::signbit(core::number_of("-1e-400")));
    EXPECT_EQ(core::number_of("4.9406564584124654e-324"), std::numeric_limits<double>::denorm_min());
}

// The fraction is cut towards zero, then the low 32 bits are read as a signed number. For 3e10 +
// 0.5 that is 30000000000 - 7 * 4294967296 = -64771072. NaN and the infinities give 0.
TEST(FieldText, WholeNumberFieldsCutAndWrap) {
    const struct {
        double value;
        // The lowest value is written as -2147483647 - 1 because 2147483648 by itself does not fit
        // an int.
        int32_t whole;
    } cases[] = {
        {3.9, 3},
        {-3.9, -3},
        {-0.5, 0},
        {2147483647, 2147483647},
        {2147483648.0, -2147483647 - 1},
        {4294967297.0, 1},
        {-2147483649.0, 2147483647},
        {3e10 + 0.5, -64771072},
        {1e19, -1981284352},  // past the 64-bit range, still its low 32 bits
        {-1e19, 1981284352},
        {1e300, 0},
        {nan, 0},
        {std::numeric_limits<double>::infinity(), 0},
        {-std::numeric_limits<double>::infinity(), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(core::wrap_whole(c.value), c.whole) << c.value;
    EXPECT_EQ(core::whole_of(" -30 "), -30);
    // Text that is no number ends up as 0 here, so a caller cannot tell it from a real "0".
    EXPECT_EQ(core::whole_of("error"), 0);
    EXPECT_EQ(core::whole_of(""), 0);
}

TEST(FieldText, NumbersSentAsShortestPlainText) {
    const struct {
        double value;
        const char* text;
    } reals[] = {
        {2.5, "2.5"},
        {12.5, "12.5"},
        {0.1, "0.1"},
        {1.0 / 3, "0.3333333333333333"},
        {0.1 + 0.2, "0.30000000000000004"},
        {100, "100"},
        {-7, "-7"},
        {0.0001, "0.0001"},
        {1e21, "1000000000000000000000"},
        {123456789012.75, "123456789012.75"},
        {-0.0, "0"},
        {0, "0"},
        {nan, "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const auto& c : reals) EXPECT_EQ(core::real_text(c.value), c.text) << c.text;

    const struct {
        int64_t value;
        const char* text;
    } wholes[] = {{0, "0"}, {10121, "10121"}, {-5, "-5"}, {INT64_MIN, "-9223372036854775808"}};
    for (const auto& c : wholes) EXPECT_EQ(core::whole_text(c.value), c.text) << c.text;

    // Any finite value reads back exactly, through the answer rule too.
    std::mt19937_64 bits(11);
    // Edge values that random bits would hardly ever hit: the largest double, the smallest
    // subnormal and the smallest normal one, negated.
    std::vector<double> values = {std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::denorm_min(),
                                  -std::numeric_limits<double>::min()};
    while (values.size() < 2000) {
        // Random bit patterns spread over all exponents, very small and very large alike. The
        // generator's fixed seed gives the same values on every run.
        uint64_t b = bits();
        double v;
        std::memcpy(&v, &b, sizeof v);
        // Patterns for NaN and infinity are skipped, so the loop runs until 2000 finite values are
        // collected.
        if (std::isfinite(v)) values.push_back(v);
    }
    for (double v : values) {
        std::string t = core::real_text(v);
        EXPECT_EQ(t.find_first_of("eE"), std::string::npos) << t;
        // Exact equality on purpose: a single lost digit would change the value the other side
        // reads.
        EXPECT_EQ(core::number_of(t), v) << t;
        EXPECT_EQ(t.find('.') != std::string::npos, v != std::trunc(v)) << t;  // a point only with a fraction
    }
}

}  // namespace
