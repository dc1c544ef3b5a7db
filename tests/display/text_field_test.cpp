/*
 * Checks how font families resolve to files and how text fields measure, resize and wrap with real
 * fonts. Text and format go into a field, and the tests compare its box, lines and text width with
 * each other or with the font's own measure. Font settings are shared state, so the test that
 * overrides one sets it again before it ends. Most expectations are relations rather than fixed
 * pixel sizes, because glyph widths depend on the font file.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/device.h"
#include "platform/display.h"
#include "platform/fonts.h"
#include "platform/text_layout.h"

using namespace plat;

namespace {

Text_format fmt(int size, bool bold = true) {
    Text_format f;
    f.family = "Microsoft JhengHei";
    f.size = size;
    f.bold = bold;
    return f;
}

TEST(Fonts, FamiliesMapToFilesAndSettingsWin) {
    EXPECT_FALSE(fonts::file_for("Microsoft JhengHei").path.empty());
    EXPECT_FALSE(fonts::file_for("_sans").path.empty());
    EXPECT_FALSE(fonts::file_for("Some Unknown Family").path.empty());
    ASSERT_NE(fonts::get("Microsoft JhengHei", 24, true), nullptr);

    // An override is taken as given, even when no such file exists: the path is still reported and
    // only opening the font fails.
    Settings::set("font.cjk", "/nowhere/missing.ttf");
    EXPECT_EQ(fonts::file_for("Microsoft JhengHei").path, "/nowhere/missing.ttf");
    EXPECT_EQ(fonts::get("Microsoft JhengHei", 24, true), nullptr);  // reported, not fatal
    // A field still measures (roughly) without its font.
    auto t = Text_field::create();
    t->set_format(fmt(20));
    t->set_text("abc");
    EXPECT_GT(t->text_width(), 0);
    Settings::set("font.cjk", "");
    // The same request returned null under the override, so a failed lookup must not be remembered
    // once the setting changes.
    EXPECT_NE(fonts::get("Microsoft JhengHei", 24, true), nullptr);
}

TEST(Text_fields, AutoSizeAroundAnchor) {
    struct Case {
        Text_field::Auto_size mode;
        double anchor;  // what must not move: left edge, centre or right edge
    };
    // The box starts at x 100 and is 100 wide, which puts its left edge at 100, its centre at 150
    // and its right edge at 200.
    const Case cases[] = {{Text_field::Auto_size::left, 100},
                          {Text_field::Auto_size::center, 150},
                          {Text_field::Auto_size::right, 200}};
    for (const auto& c : cases) {
        auto t = Text_field::create();
        t->set_format(fmt(24));
        t->x = 100;
        t->set_width(100);
        t->set_auto_size(c.mode);
        // One field takes a short, a long and again a short text, so the box has to grow and
        // shrink without its anchor drifting.
        for (const char* s : {"金幣", "金幣 123,456,789", "1"}) {
            t->set_text(s);
            EXPECT_DOUBLE_EQ(t->field_width(), t->text_width() + 6) << s;
            EXPECT_DOUBLE_EQ(t->field_height(), t->text_height() + 4) << s;
            double at = c.mode == Text_field::Auto_size::left ? t->x
                        : c.mode == Text_field::Auto_size::center ? t->x + t->field_width() / 2
                                                                  : t->x + t->field_width();
            EXPECT_NEAR(at, c.anchor, 1e-9) << s;
        }
    }
    // Without auto-size the box stays as set.
    auto fixed = Text_field::create();
    fixed->set_width(50);
    fixed->set_height(20);
    fixed->set_text("很長很長很長很長的文字");
    EXPECT_EQ(fixed->field_width(), 50);
    EXPECT_EQ(fixed->num_lines(), 1);
}

TEST(Text_fields, WrapAtFieldWidthWithRealFont) {
    auto t = Text_field::create();
    t->set_format(fmt(26));
    t->set_width(240);
    t->set_word_wrap(true);
    t->set_auto_size(Text_field::Auto_size::left);
    t->set_text("勇者踏上旅程，穿過森林、越過高山。他說：「我一定會回來！」Attack power +25%\n\r完");
    ASSERT_GE(t->num_lines(), 5);
    TTF_Font* font = fonts::get("Microsoft JhengHei", 26, true);
    for (const auto& line : t->lines()) {
        // The blank line has no first character to decode.
        if (line.empty()) continue;
        size_t i = 0;
        EXPECT_FALSE(text::is_closing_punct(text::decode_utf8(line, i))) << line;
        // 240 less 4 of margin, plus two marks of 26 px each, allows 288.
        EXPECT_LE(fonts::text_width(font, line, 26), 240 - 4 + 2 * 26) << line;  // marks may hang
    }
    EXPECT_EQ(t->lines().back(), "完");
    EXPECT_EQ(t->lines()[t->lines().size() - 2], "");  // "\n\r" is two breaks
    EXPECT_EQ(t->field_width(), 240);  // a wrapping field keeps its width
    EXPECT_DOUBLE_EQ(t->field_height(), t->text_height() + 4);
    EXPECT_LE(t->text_width(), 240);

    // Bold is really emboldened: wider than the regular weight.
    auto regular = Text_field::create();
    regular->set_format(fmt(26, false));
    regular->set_text("Attack power");
    auto bold = Text_field::create();
    bold->set_format(fmt(26, true));
    bold->set_text("Attack power");
    EXPECT_GT(bold->text_width(), regular->text_width());
}

}  // namespace
