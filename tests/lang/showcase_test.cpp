// Every text format and every star colour drawn with real texts of each language, saved as a
// PNG per language for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/data.h"
#include "core/lang.h"
#include "core/text.h"
#include "lang_fixture.h"
#include "platform/render.h"
#include "platform/runtime.h"
#include "platform/xliff.h"

namespace {

using namespace plat;

// The pointer leads to a static member of Text, so the table below stays valid for the whole run,
// and a row reads the format as it stands when the sheet is laid out, after SetUp has called
// set_text.
struct Named {
    const char* name;
    const Text_format* format;
};

// In the order of the format table, grouped by size.
const std::vector<std::vector<Named>>& families() {
    // Built on the first call and kept. The eight groups hold 6 + 7 + 9 + 9 + 8 + 8 + 7 + 6 = 60
    // formats, a total the test checks, so a format added or dropped here changes the number
    // expected there.
    static const std::vector<std::vector<Named>> f = {
        {{"16_whi", &Text::textfo16_whi}, {"18_whi", &Text::textfo18_whi},
         {"18_bla", &Text::textfo18_bla}, {"20_yel", &Text::textfo20_yel},
         {"20_whi", &Text::textfo20_whi}, {"20_blu", &Text::textfo20_blu}},
        {{"24_whi", &Text::textfo24_whi}, {"24_yel", &Text::textfo24_yel},
         {"24_bla", &Text::textfo24_bla}, {"24_gre", &Text::textfo24_gre},
         {"24_pur", &Text::textfo24_pur}, {"24_blu", &Text::textfo24_blu},
         {"26_whi", &Text::textfo26_whi}},
        {{"28_whi", &Text::textfo28_whi}, {"28_yel", &Text::textfo28_yel},
         {"28_blu", &Text::textfo28_blu}, {"28_red", &Text::textfo28_red},
         {"28_gre", &Text::textfo28_gre}, {"28_pur", &Text::textfo28_pur},
         {"28_ori", &Text::textfo28_ori}, {"28_glay", &Text::textfo28_glay},
         {"30_whi", &Text::textfo30_whi}},
        {{"32_whi", &Text::textfo32_whi}, {"32_pur", &Text::textfo32_pur},
         {"32_yel", &Text::textfo32_yel}, {"32_ori", &Text::textfo32_ori},
         {"32_gre", &Text::textfo32_gre}, {"32_red", &Text::textfo32_red},
         {"32_dred", &Text::textfo32_dred}, {"32_glay", &Text::textfo32_glay},
         {"32_blu", &Text::textfo32_blu}},
        {{"36_bla", &Text::textfo36_bla}, {"36_whi", &Text::textfo36_whi},
         {"36_gre", &Text::textfo36_gre}, {"36_pur", &Text::textfo36_pur},
         {"36_red", &Text::textfo36_red}, {"36_ori", &Text::textfo36_ori},
         {"36_blu", &Text::textfo36_blu}, {"36_yel", &Text::textfo36_yel}},
        {{"40_red", &Text::textfo40_red}, {"40_bla", &Text::textfo40_bla},
         {"40_gre", &Text::textfo40_gre}, {"40_ori", &Text::textfo40_ori},
         {"40_glay", &Text::textfo40_glay}, {"40_yel", &Text::textfo40_yel},
         {"40_whi", &Text::textfo40_whi}, {"40_pur", &Text::textfo40_pur}},
        {{"48_red", &Text::textfo48_red}, {"48_bla", &Text::textfo48_bla},
         {"48_whi", &Text::textfo48_whi}, {"48_ori", &Text::textfo48_ori},
         {"48_pur", &Text::textfo48_pur}, {"48_glay", &Text::textfo48_glay},
         {"48_yel", &Text::textfo48_yel}},
        {{"60_yel", &Text::textfo60_yel}, {"60_whi", &Text::textfo60_whi},
         {"80_whi", &Text::textfo80_whi}, {"80_pur", &Text::textfo80_pur},
         {"80_blu", &Text::textfo80_blu}, {"120_whi", &Text::textfo120_whi}},
    };
    return f;
}

bool dark(uint32_t rgb) {
    int r = rgb >> 16 & 0xFF, g = rgb >> 8 & 0xFF, b = rgb & 0xFF;
    // The weights add up to 100, so the limit is brightness 70 times 100 and no division is
    // needed. Pure red gives 255 * 30 = 7650 and is not dark; pure blue gives 255 * 11 = 2805 and
    // is.
    return r * 30 + g * 59 + b * 11 < 70 * 100;
}

class Showcase : public ::testing::Test {
protected:
    void SetUp() override {
        Xliff::reset();
        Data::savedata_arr[0] = std::make_shared<lang_test::Memory_slot>();
        Text::set_text();
        Stage::root().remove_all_children();
    }
    void TearDown() override {
        Stage::root().remove_all_children();
        Data::savedata_arr[0] = nullptr;
        Xliff::reset();
    }

    // Lays fields out left to right, wrapping at the stage edge; gives every field placed.
    std::vector<std::shared_ptr<Text_field>> lay_out() {
        std::vector<std::shared_ptr<Text_field>> fields;
        auto back = Bitmap::create("bg_menu");
        back->scale_y = double(Stage::height) / back->image->height();
        Stage::root().add_child(back);
        double y = 16;
        int word = 0;
        auto place_row = [&](const std::vector<std::pair<const Text_format*, std::string>>& row) {
            double x = 16, line_h = 0;
            for (const auto& [format, text] : row) {
                auto f = Text_field::create();
                f->set_format(*format);
                f->set_auto_size(Text_field::Auto_size::left);
                f->set_text(text);
                // The width is known only after format, auto size and text are set. The x > 16
                // part keeps an overlong field on the line it opens; without it the field would
                // move down and leave an empty line.
                if (x + f->field_width() > Stage::width - 16 && x > 16) {
                    x = 16;
                    y += line_h + 6;
                    line_h = 0;
                }
                f->x = x;
                f->y = y;
                // The chip goes onto the stage before its text so that it lies behind it. It
                // reaches 4 past the field on both sides, so the step of 14 to the next field
                // leaves 6 between two chips.
                if (dark(format->color)) {
                    auto chip = Shape::create();
                    chip->add_rect(x - 4, y, f->field_width() + 8, f->field_height(), 0xF4E7C5, 1,
                                   8);
                    Stage::root().add_child(chip);
                }
                Stage::root().add_child(f);
                fields.push_back(f);
                x += f->field_width() + 14;
                line_h = std::max(line_h, f->field_height());
            }
            y += line_h + 14;
        };
        // Enemy names for the small formats and short single texts for the big ones, so each
        // format shows a real text of the language.
        const std::vector<const std::string*> short_texts = {
            &Lang::text_yes, &Lang::text_glorb, &Lang::text_effect, &Lang::text_other,
            &Lang::text_purchase};
        auto next_word = [&](int size) {
            // The counter runs on from family to family and goes up by one for each text,
            // whichever list it comes from. At 39, the short texts give index 39 % 5 = 4,
            // text_purchase.
            if (size >= 40) return *short_texts[size_t(word++) % short_texts.size()];
            const auto& names = Lang::text_enemy_name_arr;
            // Index 0 is skipped: with four names, the counter values 0, 1, 2, 3 give 1, 2, 3, 1.
            // The list needs at least two entries, or the remainder would be taken by zero.
            return names[1 + size_t(word++) % (names.size() - 1)];
        };
        for (const auto& family : families()) {
            std::vector<std::pair<const Text_format*, std::string>> row;
            for (const Named& n : family) row.emplace_back(n.format, next_word(n.format->size));
            place_row(row);
        }
        // One star array: the rarity colours 1 to 6 on skill names.
        std::vector<std::pair<const Text_format*, std::string>> stars;
        for (int star = 1; star <= 6; ++star)
            stars.emplace_back(&Text::textfo32_star[star], "★" + std::to_string(star) + " " +
                                                              Lang::text_skill_name_arr[size_t(star)]);
        place_row(stars);
        bottom = y;
        return fields;
    }
    // Where the next row would start, 14 below the last line; the check against the stage height
    // therefore includes that gap.
    double bottom = 0;
};

}  // namespace

TEST_F(Showcase, EveryFormatAndStarColourInBothLanguages) {
    const struct {
        int n;
        const char* png;
    } langs[] = {{1, "/text_formats_zh_tw.png"}, {2, "/text_formats_en.png"}};
    for (const auto& l : langs) {
        SCOPED_TRACE(l.png);
        Lang lang;
        lang.set_lang(l.n);
        // The texts arrive over later frames, so lay_out has to wait for fun_on to reach 2, or it
        // could read the tables before they are filled.
        ASSERT_GT(lang_test::run_frames([&] { return lang.fun_on == 2; }), 0);
        // Takes the previous language's sheet off the stage, which would otherwise show under the
        // new one.
        Stage::root().remove_all_children();
        auto fields = lay_out();
        ASSERT_EQ(fields.size(), 60u + 6u);
        for (const auto& f : fields) {
            EXPECT_FALSE(f->text().empty());
            EXPECT_GT(f->field_width(), 0);
            // lay_out does not break a text, so one wider than a whole line is caught here.
            EXPECT_LE(f->x + f->field_width(), Stage::width) << f->text();
        }
        EXPECT_LE(bottom, Stage::height) << "the sheet fits the stage";
        // Failed EXPECT checks do not end the test, so the picture is still saved for a sheet that
        // is too wide or too tall.
        EXPECT_TRUE(save_screenshot(std::string(GLORB_BINARY_DIR) + l.png));
    }
}
