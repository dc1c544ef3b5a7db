/*
 * Checks the text formats that Text::set_text builds: the size, colour, weight, family and
 * alignment of single formats, and the lists indexed by star. The fixture rebuilds the statics
 * before each test, so a test may overwrite them without affecting the next one. The tables hold
 * pointers to the statics and read through them at check time, so the comparisons see what
 * set_text left there.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/text.h"


namespace {

struct Format_case {
    const char* name;
    const plat::Text_format* format;
    int size;
    uint32_t color;
};

class TextFormats : public ::testing::Test {
protected:
    void SetUp() override { Text::set_text(); }
};

}  // namespace

TEST_F(TextFormats, SizesAndColoursIncludingTheExceptions) {
    const Format_case cases[] = {
        {"textfo16_whi", &Text::textfo16_whi, 16, 0xFFFFFF},
        {"textfo18_bla", &Text::textfo18_bla, 18, 0x000000},
        {"textfo20_blu", &Text::textfo20_blu, 20, 0x0066FF},
        {"textfo24_pur", &Text::textfo24_pur, 24, 0xBA3ADF},
        {"textfo28_pur", &Text::textfo28_pur, 28, 0x330066},
        {"textfo32_pur", &Text::textfo32_pur, 32, 0xBA3ADF},
        {"textfo36_pur", &Text::textfo36_pur, 36, 0xBA3ADF},
        {"textfo40_pur", &Text::textfo40_pur, 40, 0x330066},
        {"textfo48_pur", &Text::textfo48_pur, 48, 0x330066},
        {"textfo80_pur", &Text::textfo80_pur, 80, 0x330066},
        {"textfo60_yel", &Text::textfo60_yel, 60, 0xCC6600},
        {"textfo40_yel", &Text::textfo40_yel, 40, 0xFFFF00},
        {"textfo80_blu", &Text::textfo80_blu, 80, 0x0B32C2},
        {"textfo36_blu", &Text::textfo36_blu, 36, 0x0066FF},
        {"textfo40_gre", &Text::textfo40_gre, 40, 0x006600},
        {"textfo36_gre", &Text::textfo36_gre, 36, 0x21C80B},
        {"textfo28_red", &Text::textfo28_red, 28, 0xEE1D1D},
        {"textfo32_red", &Text::textfo32_red, 32, 0xFF0000},
        {"textfo32_dred", &Text::textfo32_dred, 32, 0xCC0000},
        {"textfo48_ori", &Text::textfo48_ori, 48, 0xCC6600},
        {"textfo28_glay", &Text::textfo28_glay, 28, 0x666666},
        {"textfo120_whi", &Text::textfo120_whi, 120, 0xFFFFFF},
    };
    for (const Format_case& c : cases) {
        // The checks below are shared by all rows, so the trace is what names the format when one
        // of them fails.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.format->size, c.size);
        EXPECT_EQ(c.format->color, c.color);
        EXPECT_TRUE(c.format->bold);
        EXPECT_EQ(c.format->family, Text::family_cjk);
        EXPECT_EQ(c.format->align, plat::Text_format::Align::left);
    }
}

TEST_F(TextFormats, OnlyTextfo48RedUsesTheDefaultFont) {
    EXPECT_EQ(Text::textfo48_red.size, 48);
    // The u suffix keeps the comparison unsigned; a plain 0xFF0000 is an int.
    EXPECT_EQ(Text::textfo48_red.color, 0xFF0000u);
    EXPECT_TRUE(Text::textfo48_red.bold);
    EXPECT_EQ(Text::textfo48_red.family, Text::family_default);
    // Converting one side to std::string makes this compare the characters. Two C strings would be
    // compared by address, and different addresses can hold the same name.
    EXPECT_NE(std::string(Text::family_default), Text::family_cjk);
    EXPECT_EQ(Text::textfo48_whi.family, Text::family_cjk);
    EXPECT_EQ(Text::text_space, 20);
}

TEST_F(TextFormats, StarArraysDifferOnlyInColourWithinAndSizeAcross) {
    // Index 0 is padding so that the star number is the index: star 3 reads colours[3], 0xFFFF00.
    const uint32_t colours[] = {0, 0xFFFFFF, 0x1D76FC, 0xFFFF00, 0x8857BA, 0xDF8429, 0x04FCA2};
    const std::pair<const Star_formats*, int> arrays[] = {
        {&Text::textfo24_star, 24}, {&Text::textfo28_star, 28}, {&Text::textfo32_star, 32},
        {&Text::textfo36_star, 36}, {&Text::textfo40_star, 40}};
    for (auto [list, size] : arrays) {
        SCOPED_TRACE(size);
        for (int star = 1; star <= 6; ++star) {
            const plat::Text_format* f = list->at(star);
            // Has to be an ASSERT: the lines below dereference f, and at() returns null for a star
            // it does not hold.
            ASSERT_NE(f, nullptr) << star;
            EXPECT_EQ(f->size, size);
            EXPECT_EQ(f->color, colours[star]) << star;
            EXPECT_TRUE(f->bold);
            EXPECT_EQ(f->family, Text::family_cjk);
        }
        // Outside the table: nothing held, and drawing falls back to star 1 instead of reading
        // past the list.
        for (int star : {0, 7, -1, 1000}) {
            EXPECT_EQ(list->at(star), nullptr) << star;
            EXPECT_EQ((*list)[star].color, 0xFFFFFFu) << star;
        }
    }
}

TEST_F(TextFormats, RebuildingReplacesWhatTheStaticsHeld) {
    // Spoils one single format and one list entry. The entry becomes a blank format, so both its
    // colour and its family must come back, not just the colour.
    Text::textfo36_whi.color = 0x123456;
    Text::textfo28_star.set(3, plat::Text_format{});
    Text::set_text();
    EXPECT_EQ(Text::textfo36_whi.color, 0xFFFFFFu);
    EXPECT_EQ(Text::textfo28_star[3].color, 0xFFFF00u);
    EXPECT_EQ(Text::textfo28_star[3].family, Text::family_cjk);
}
