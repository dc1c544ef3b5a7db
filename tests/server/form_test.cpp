// The wire format: decoding the game's forms under the field limits, and encoding answers.
#include <gtest/gtest.h>

#include "server/form.h"

using namespace glorb::server;

namespace {

// The limits are tiny so that a row can overstep each by a byte or a field: names may have 8 bytes
// and values 5, while by_name gives email 10, which must win over the general 5.
FieldLimits small_limits() {
    FieldLimits l;
    l.max_fields = 3;
    l.name = 8;
    l.other = 5;
    l.by_name = {{"email", 10}};
    return l;
}

}  // namespace

TEST(ServerForm, DecodesOrRefusesByTheLimits) {
    struct Case {
        const char* body;
        FormError error;
        Fields fields;
    };
    // The body "&&a=1&" splits into four pieces and still passes a cap of three fields, so empty
    // pairs are skipped without being counted. A name without "=" is kept with an empty value, as
    // b is in "a=&b".
    const Case cases[] = {
        {"a=1&b=x%20y", FormError::none, {{"a", "1"}, {"b", "x y"}}},
        {"a=x+y", FormError::none, {{"a", "x y"}}},
        {"a=%27%3B--", FormError::none, {{"a", "';--"}}},
        {"a=&b", FormError::none, {{"a", ""}, {"b", ""}}},
        {"&&a=1&", FormError::none, {{"a", "1"}}},
        {"a=%e4%b8%80", FormError::none, {{"a", "\xe4\xb8\x80"}}},
        {"a=%2", FormError::malformed, {}},
        {"a=%zz", FormError::malformed, {}},
        {"a=12345", FormError::none, {{"a", "12345"}}},
        {"a=123456", FormError::field_too_long, {}},
        {"a=%41%41%41%41%41%41", FormError::field_too_long, {}},  // limits count decoded bytes
        {"email=0123456789", FormError::none, {{"email", "0123456789"}}},
        {"email=0123456789x", FormError::field_too_long, {}},
        {"longname1=1", FormError::field_too_long, {}},
        {"a=1&b=2&c=3&d=4", FormError::too_many_fields, {}},
        {"a=1&a=2", FormError::duplicate_field, {}},
    };
    for (const auto& c : cases) {
        FormResult r = decode_form(c.body, small_limits());
        EXPECT_EQ(r.error, c.error) << c.body;
        // A refused form is judged by its error alone; the empty fields in its row are filler and
        // are not compared.
        if (c.error == FormError::none) {
            EXPECT_EQ(r.fields, c.fields) << c.body;
        }
    }
}

TEST(ServerForm, AnswerTextDecodesBackToTheSameFields) {
    Answer a;
    // The notice holds the characters that mean something in a form: space, &, = and +. Left bare,
    // the & would end the field early and the + would come back as a space.
    a.add("check_database_state", 1).add("m_content", "Back at 10:00 & soon = \xe5\xa5\xbd+").flag("x", false);
    a.add("save_data_1_arr", "eJzz-_8_.");
    std::string text = a.text();
    EXPECT_EQ(text.find(' '), std::string::npos);
    // Only the value limit is raised here. The default name limit must already admit
    // check_database_state, which has 20 characters.
    FieldLimits wide;
    wide.other = 1000;
    FormResult back = decode_form(text, wide);
    ASSERT_EQ(back.error, FormError::none);
    EXPECT_EQ(back.fields, (Fields{{"check_database_state", "1"},
                                   {"m_content", "Back at 10:00 & soon = \xe5\xa5\xbd+"},
                                   {"x", "false"},
                                   {"save_data_1_arr", "eJzz-_8_."}}));
    EXPECT_NE(text.find("save_data_1_arr=eJzz-_8_."), std::string::npos);  // cloud texts travel as they are
}

TEST(ServerForm, WholeNumbersAreStrict) {
    struct Case {
        const char* text;
        std::optional<int64_t> value;
    };
    // The upper bound lies below what int64_t can hold: eighteen nines pass, but 1 followed by
    // eighteen zeros is refused although the type has room for it.
    const Case cases[] = {{"0", 0},           {"10121", 10121},   {"-5", -5},          {"", std::nullopt},
                          {"-", std::nullopt}, {" 1", std::nullopt}, {"1 ", std::nullopt}, {"+1", std::nullopt},
                          {"1.5", std::nullopt}, {"1e3", std::nullopt}, {"0x10", std::nullopt},
                          {"999999999999999999", 999999999999999999}, {"1000000000000000000", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(parse_whole(c.text), c.value) << c.text;
}
