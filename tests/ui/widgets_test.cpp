// Buttons and labels: label fitting, colours, alignment, auto width and wrapping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/lang.h"
#include "core/text.h"
#include "platform/render.h"
#include "tests/support/world.h"
#include "ui/btn_mc.h"
#include "ui/text_mc.h"
#include "ui_fixture.h"

using namespace plat;
using ui_test::same_format;

namespace {

using Btn_test = ui_test::Stage_test;
using Text_mc_test = ui_test::Stage_test;

// Sets the format before the text and returns the bare text width, without the 6 px that a Text_mc
// field adds. The tests work out the expected sizes from this, apart from the button's own
// fitting.
double measure(const std::string& s, const Text_format& f) {
    auto t = Text_field::create();
    t->set_format(f);
    t->set_text(s);
    return t->text_width();
}

// Must stay ordered from largest to smallest, because want_of takes the first entry that fits.
const Text_format* const white[] = {&Text::textfo36_whi, &Text::textfo32_whi, &Text::textfo28_whi,
                                    &Text::textfo24_whi, &Text::textfo20_whi};

TEST_F(Btn_test, LabelStepsDownOneSizeAtATimeAndStopsAt20) {
    // Labels of finely graded widths, from wide letters down to dots.
    std::vector<std::string> labels;
    // Gives 15 * 4 * 3 = 180 labels. The closing character is always there, so even a = b = c = 0
    // gives a label with something to measure.
    for (int a = 0; a <= 14; ++a)
        for (int b = 0; b <= 3; ++b)
            for (int c = 0; c <= 2; ++c)
                labels.push_back(std::string(size_t(a), 'W') + std::string(size_t(b), 'a') +
                                 std::string(size_t(c), '.') + "金");
    // Type 2 is left out because its label never shrinks; it has a test of its own below.
    for (int type : {1, 3, 4, 5, 6, 7}) {
        SCOPED_TRACE(type);
        double w = Image::load(Btn_mc::picture_of(type))->width();
        // The size each label must end at: the first that fits the picture less its margins.
        auto want_of = [&](const std::string& label) {
            // The margin counts on both sides, and a label exactly as wide as the space left still
            // fits. A label too wide at 36 and 32 but not at 28 returns 28.
            for (const Text_format* f : white)
                if (measure(label, *f) <= w - 2 * Btn_mc::label_margin) return f->size;
            // Reached when not even 20 fits, so an expected 20 covers both a label that fits at 20
            // and one that is too wide at every size.
            return 20;
        };
        std::set<int> seen;
        for (const auto& label : labels) {
            int want = want_of(label);
            // Labels that end at 20 are all checked, since those too wide even at 20 are among
            // them and must not shrink any further.
            if (seen.count(want) && want != 20) continue;  // one label per size is enough
            seen.insert(want);
            auto b = Btn_mc::create(type, label, 0);
            double h = b->btn_pic->height();
            const auto& t = *b->info_text;
            EXPECT_EQ(t.format().size, want) << label;
            EXPECT_EQ(t.format().color, 0xFFFFFFu);
            // The label's position is relative to the button, whose picture spans 0 to w.
            // Comparing centres rather than edges also holds for a label wider than its picture,
            // where t.x is negative.
            EXPECT_DOUBLE_EQ(t.x + t.field_width() / 2, w / 2) << "centred on the picture";
            EXPECT_DOUBLE_EQ(t.y, (h - t.text_height()) / 2) << "centred vertically";
        }
        // Every size is reached by some label, so no size is skipped or repeated.
        EXPECT_EQ(seen, (std::set<int>{36, 32, 28, 24, 20}));
    }
}

TEST_F(Btn_test, LabelTooWideAt20StandsOutOnBothSidesAndStillTakesTaps) {
    auto b = Btn_mc::create(7, "Extraordinarily long label for a small button", 0);
    Stage::root().add_child(b);
    b->x = 300;
    b->y = 500;
    const auto& t = *b->info_text;
    EXPECT_EQ(t.format().size, 20);
    EXPECT_LT(t.x, 0);
    // The overhang is the same on both sides. With a picture 100 wide and a field 160 wide, x is
    // -30 and the right edge is at 130, which is 100 + 30.
    EXPECT_DOUBLE_EQ(t.x + t.field_width(), b->btn_pic->width() - t.x);

    int taps = 0;
    [[maybe_unused]] auto sub = b->on_tap([&](auto&) { ++taps; });
    // Stage coordinates are the button's position plus the label's own. As t.x is negative, the
    // first tap lands 4 px inside the label's left edge and the last one 4 px outside it, so the
    // pair pins down where the tap area ends.
    tap(300 + t.x + 4, 500 + t.y + t.field_height() / 2);  // on the label, left of the picture
    tap(300 + 5, 500 + 5);                                  // on the picture's corner
    tap(300 + t.x - 4, 500 + t.y + t.field_height() / 2);  // beside the label: misses
    EXPECT_EQ(taps, 2);
}

// The button is made with colour 1, yet the label must be white: type 2 takes neither the colour
// nor the shrinking, on creation or in change_text. The long texts matter, since a short one would
// keep its size on an ordinary button too.
TEST_F(Btn_test, TypeTwoKeepsA40PointLabelAtTheTop) {
    auto b = Btn_mc::create(2, "A label much wider than the block picture", 1);
    EXPECT_TRUE(same_format(b->info_text->format(), Text::textfo40_whi));
    EXPECT_EQ(b->info_text->y, 0);
    EXPECT_DOUBLE_EQ(b->info_text->x + b->info_text->field_width() / 2, b->btn_pic->width() / 2);
    b->change_text("Another label just as wide as the first one");
    EXPECT_EQ(b->info_text->format().size, 40);
}

TEST_F(Btn_test, PicturesAndColours) {
    // Types 3, 4 and 5 keep a white label even when colour 1 asks for blue. The text is short
    // enough to stay at 36 on every picture, so only the colour can differ between the formats
    // compared.
    const struct {
        int type;
        const char* picture;
        const Text_format* blue_label;  // what colour 1 gives
    } cases[] = {
        {1, "control_1", &Text::textfo36_blu},     {3, "btn_black", &Text::textfo36_whi},
        {4, "control_1_red", &Text::textfo36_whi}, {5, "control_1_blue", &Text::textfo36_whi},
        {6, "control_2", &Text::textfo36_blu},     {7, "control_3", &Text::textfo36_blu},
        {0, "control_1", &Text::textfo36_blu},  // outside the table: an ordinary button
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        auto b = Btn_mc::create(c.type, "OK", 1);
        EXPECT_EQ(b->btn_pic->image, Image::load(c.picture));
        EXPECT_TRUE(same_format(b->info_text->format(), *c.blue_label));
        // White for 0 and for any colour but blue.
        for (int colour : {0, 2, -1})
            EXPECT_TRUE(same_format(Btn_mc::create(c.type, "OK", colour)->info_text->format(),
                                    Text::textfo36_whi))
                << colour;
    }
}

TEST_F(Btn_test, ChangeTextFitsAgainInWhiteFrom36) {
    auto b = Btn_mc::create(1, "A very long label that must shrink down", 1);
    // The label has to start out shrunk, or the return to 36 below would not show that change_text
    // fits from the largest size again instead of from the current one.
    ASSERT_LT(b->info_text->format().size, 36);
    b->change_text("OK");
    // The button was made with colour 1, which is blue on type 1, but change_text always sets
    // white. A caller that needs a blue label after a change cannot rely on the colour given to
    // create.
    EXPECT_TRUE(same_format(b->info_text->format(), Text::textfo36_whi));
    EXPECT_DOUBLE_EQ(b->info_text->x + b->info_text->field_width() / 2, b->btn_pic->width() / 2);
    b->change_text("A very long label that must shrink down");
    EXPECT_TRUE(same_format(b->info_text->format(), Text::textfo20_whi));
}

TEST_F(Btn_test, ArrowsShowTheirPictureAndOtherKindsNothing) {
    // Indexed by kind. The null entries at 0 and 5 are the values just outside the valid range of
    // 1 to 4.
    const char* pictures[] = {nullptr,     "arrow_ll_m", "arrow_l_m",
                              "arrow_r_m", "arrow_rr_m", nullptr};
    for (int kind = 0; kind <= 5; ++kind) {
        auto a = Btn_arrow_mc::create(kind);
        if (pictures[kind]) {
            ASSERT_NE(a->btn_pic, nullptr);
            EXPECT_EQ(a->btn_pic->image, Image::load(pictures[kind]));
        } else {
            // An unknown kind still gives a usable object, but one without children and of zero
            // width, so it takes up no room.
            EXPECT_EQ(a->num_children(), 0) << kind;
            EXPECT_EQ(a->width(), 0);
        }
    }
    auto x = Btn_image_mc::create("btn_cancel_x_big");
    EXPECT_EQ(x->btn_pic->x, 0);
    EXPECT_EQ(x->btn_pic->y, 0);
    EXPECT_EQ(x->width(), Image::load("btn_cancel_x_big")->width());
}

TEST_F(Text_mc_test, AlignedLabelsKeepTheirAnchorWhileTheTextChanges) {
    const struct {
        const char* po;
        double anchor;  // of the field, in a 400 px label: left edge, centre or right edge
    } cases[] = {{"LEFT", 0}, {"CENTER", 200}, {"RIGHT", 400}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.po);
        auto t = Text_mc::create(400, "第 1 / 12 頁", Text::textfo32_whi, false, c.po);
        // Taken once and read after every word call, so word has to change this field in place. If
        // it put a new field in the label, the checks would go on reading the old one.
        const auto& f = *t->info_text;
        for (const char* s : {"第 1 / 12 頁", "1,234,567,890", "7"}) {
            t->word(s);
            EXPECT_EQ(f.text(), s);
            EXPECT_DOUBLE_EQ(f.field_width(), f.text_width() + 6) << s;
            // Picks the point of the field that must not move. For a text 94 wide the field is 100
            // wide, so x is 0 for LEFT, 150 for CENTER (middle at 200) and 300 for RIGHT (right
            // edge at 400).
            double at = c.anchor == 0 ? f.x : c.anchor == 200 ? f.x + f.field_width() / 2
                                                              : f.x + f.field_width();
            EXPECT_DOUBLE_EQ(at, c.anchor) << s;
        }
    }
    // No alignment: the field keeps the width asked for and starts at the origin.
    auto plain = Text_mc::create(400, "7", Text::textfo32_whi);
    plain->word("1,234,567");
    EXPECT_EQ(plain->info_text->field_width(), 400);
    EXPECT_EQ(plain->info_text->x, 0);
    EXPECT_DOUBLE_EQ(plain->info_text->field_height(), plain->info_text->text_height() + 4);
}

TEST_F(Text_mc_test, AutoWidthFollowsTheTextAndIgnoresTheWidthAsked) {
    auto t = Text_mc::create(520, "12", Text::textfo32_whi, true);
    const auto& f = *t->info_text;
    EXPECT_DOUBLE_EQ(f.field_width(), f.text_width() + 6);
    t->word("123,456,789");
    EXPECT_DOUBLE_EQ(f.field_width(), f.text_width() + 6);
    // Copied as a number, because f refers to the live field and its width changes with the next
    // call.
    double before = f.field_width();
    t->textfo(Text::textfo20_whi);
    EXPECT_DOUBLE_EQ(f.field_width(), f.text_width() + 6);
    EXPECT_LT(f.field_width(), before);
    EXPECT_DOUBLE_EQ(f.field_height(), f.text_height() + 4);
}

TEST_F(Text_mc_test, WordKeepsAFormatThatTextfoReplaced) {
    auto t = Text_mc::create(300, "HP", Text::textfo32_whi, false, "RIGHT");
    // After this call the label's current format is no longer the one given to create. word must
    // use the current one, or each new text would undo the change of format.
    t->textfo(Text::textfo24_gre);
    t->word("MAX HP");
    EXPECT_TRUE(same_format(t->info_text->format(), Text::textfo24_gre));
    EXPECT_TRUE(same_format(t->textformat, Text::textfo24_gre));
}

TEST_F(Text_mc_test, ChangeLineWrapsAtTheWidthAndTheHeightStaysThroughWord) {
    const std::string long_text =
        "A long description that cannot fit on one line of a label only three hundred pixels "
        "wide, so it wraps.";
    auto t = Text_mc::create(300, long_text, Text::textfo28_whi);
    const auto& f = *t->info_text;
    // Until change_line is called the text stays on one line, even though it is far wider than the
    // 300 asked for.
    EXPECT_EQ(f.num_lines(), 1);
    double one_line = f.field_height();
    t->change_line();
    EXPECT_GT(f.num_lines(), 2);
    EXPECT_EQ(f.field_width(), 300);
    // A wrapped field is 6 px taller than its text, where a single-line one is 4 px taller.
    // get_text_high leaves this extra out and gives the height of the text alone.
    EXPECT_DOUBLE_EQ(f.field_height(), f.text_height() + 6);
    EXPECT_DOUBLE_EQ(t->get_text_high(), f.text_height());
    EXPECT_GT(f.field_height(), 2 * one_line);
    double tall = f.field_height();
    // Each line is measured again by itself in an unwrapped field, so the check does not depend on
    // the width the wrapped field reports.
    for (const auto& l : f.lines()) EXPECT_LE(measure(l, Text::textfo28_whi), 300) << l;
    t->word("Short.");
    EXPECT_EQ(f.field_height(), tall) << "a label without alignment keeps its height";
}

TEST_F(Text_mc_test, OutlineOnlyForFilterOne) {
    for (int filter : {0, 1, 2}) {
        auto t = Text_mc::create(300, "Lv 40", Text::textfo36_whi, false, "", filter);
        // Stops the test on a mismatch, so the optional below is read only when it holds a value.
        ASSERT_EQ(t->info_text->glow.has_value(), filter == 1) << filter;
        if (filter == 1) {
            const Glow_filter& g = *t->info_text->glow;
            EXPECT_EQ(g.color, 0u);
            EXPECT_EQ(g.alpha, 1);
            EXPECT_EQ(g.blur_x, 4);
            EXPECT_EQ(g.blur_y, 4);
            EXPECT_EQ(g.strength, 10);
            EXPECT_FALSE(g.inner || g.knockout);
        }
    }
}

// Every label that stands on a button, in both languages, against the dark rim of its picture
// (its pixels in one of the picture's stroke colours): no pixel of a label comes nearer than
// 4 px, so at least 3 px of face show between them.
TEST_F(Btn_test, NoLabelOfEitherLanguageComesNearItsButtonsRim) {
    constexpr int clear = 4;
    struct Case {
        int type;
        // Pointers and not copies, because this table is built before reset_world loads a
        // language. They are read inside the language loop, so one table serves both languages;
        // the literals are the same in each.
        std::vector<const std::string*> texts;
        std::vector<std::string> literals;
    };
    const Case cases[] = {
        {1,
         {&Lang::text_battle, &Lang::text_skill, &Lang::text_reborn, &Lang::text_evolve,
          &Lang::text_idle_get, &Lang::text_sell_all, &Lang::text_equip_arms,
          &Lang::text_unequip_arms, &Lang::text_skill_1, &Lang::text_skill_2,
          &Lang::text_skill_launch, &Lang::text_skill_dis_launch, &Lang::text_other,
          &Lang::text_purchase, &Lang::text_regist_email, &Lang::text_login_email,
          &Lang::text_change_email, &Lang::text_change_password, &Lang::text_inquire_ranking,
          &Lang::text_glorb, &Lang::text_idle_upgrade, &Lang::text_shop, &Lang::text_idle_lv_up},
         {"OK", "Facebook", "Discord"}},
        {3, {&Lang::text_update, &Lang::text_re_try, &Lang::text_sign_in}, {"CLOUD", "Exit"}},
        {4, {&Lang::text_download_cloud}, {}},
        {5, {&Lang::text_upload_cloud}, {}},
        {6, {}, {"OK"}},
        {7, {}, {"AP", "+"}},
    };
    // The largest difference in any one of the three colour channels. For 0x102030 and 0x132028
    // the differences are 3, 0 and 8, so the gap is 8, which still counts as a rim colour below.
    auto channel_gap = [](uint32_t a, uint32_t b) {
        int m = 0;
        for (int shift : {0, 8, 16})
            m = std::max(m, std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)));
        return m;
    };
    // The stage's pixels over the button's box and a 10 px border, row by row.
    constexpr int at = 100, border = 10;
    // Takes the picture's size and returns (w + 20) * (h + 20) pixels, the first of them at stage
    // point 90, 90. The pitch is in bytes, so the row is found on a byte pointer before the cast
    // to 32-bit pixels. The mask drops the top byte, which leaves values comparable with the
    // six-digit colours of the SVG.
    auto grab = [](int w, int h) {
        SDL_Surface* s = render_stage_offscreen();
        std::vector<uint32_t> px;
        SDL_LockSurface(s);
        for (int y = at - border; y < at + h + border; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
            for (int x = at - border; x < at + w + border; ++x) px.push_back(row[x] & 0xFFFFFF);
        }
        SDL_UnlockSurface(s);
        return px;
    };
    for (int lang : {1, 2}) {
        test_support::reset_world(lang);
        for (const Case& c : cases) {
            const std::string picture = Btn_mc::picture_of(c.type);
            std::ifstream in(std::string(GLORB_SOURCE_DIR) + "/assets/images/" + picture + ".svg");
            std::stringstream svg;
            svg << in.rdbuf();
            // Has to be a named string that outlives the loop, because the regex iterators point
            // into it.
            const std::string src = svg.str();
            std::vector<uint32_t> strokes;
            const std::regex stroke("stroke=\"#([0-9A-Fa-f]{6})\"");
            for (auto m = std::sregex_iterator(src.begin(), src.end(), stroke);
                 m != std::sregex_iterator(); ++m)
                strokes.push_back(uint32_t(std::stoul((*m)[1].str(), nullptr, 16)));
            // Also catches a picture file that could not be opened, since its text is then empty
            // and gives no colours.
            ASSERT_FALSE(strokes.empty()) << picture;

            Stage::root().remove_all_children();
            auto bare = Bitmap::create(picture);
            bare->x = bare->y = at;
            Stage::root().add_child(bare);
            // Both include the border on each side and so match the rows grab returns: a picture
            // 200 wide gives w = 220. Index i then stands for column i % w and row i / w.
            const int w = int(bare->width()) + 2 * border, h = int(bare->height()) + 2 * border;
            // The picture without a label serves twice: the rim is found in it, and each labelled
            // button is compared with it. Bare picture and button must therefore stand at the same
            // point.
            const std::vector<uint32_t> plain = grab(int(bare->width()), int(bare->height()));
            std::vector<int> rim;
            for (int i = 0; i < w * h; ++i)
                for (uint32_t k : strokes)
                    if (channel_gap(plain[size_t(i)], k) <= 8) {
                        rim.push_back(i);
                        // A pixel close to several stroke colours is stored once, which keeps the
                        // distance loop below short.
                        break;
                    }
            // Too few rim pixels would mean that the stroke colours are hardly present in the
            // drawing, and the distances measured below would then prove nothing.
            ASSERT_GT(rim.size(), size_t(w)) << picture << ": a rim all round";

            std::vector<std::string> labels = c.literals;
            for (const std::string* t : c.texts) labels.push_back(*t);
            for (const std::string& label : labels) {
                SCOPED_TRACE(testing::Message() << "type " << c.type << " \"" << label << "\"");
                // An empty label would change no pixel, leave nearest at 99 and pass without being
                // tested.
                ASSERT_FALSE(label.empty());
                Stage::root().remove_all_children();
                auto b = Btn_mc::create(c.type, label, 0);
                b->x = b->y = at;
                Stage::root().add_child(b);
                const std::vector<uint32_t> drawn = grab(int(bare->width()), int(bare->height()));
                int nearest = 99;
                for (int i = 0; i < w * h; ++i) {
                    // A pixel belongs to the label only if it differs from the bare picture by
                    // more than 40 in some channel, so the faintest edges of the letters are not
                    // counted.
                    if (channel_gap(drawn[size_t(i)], plain[size_t(i)]) <= 40) continue;
                    // The distance is the larger of the column and row differences. With w = 220,
                    // label pixel 490 is column 50, row 2 and rim pixel 47 is column 47, row 0:
                    // the distance is 3, and the label fails.
                    for (int r : rim)
                        nearest = std::min(nearest, std::max(std::abs(r % w - i % w),
                                                             std::abs(r / w - i / w)));
                }
                EXPECT_GE(nearest, clear);
            }
        }
    }
    Stage::root().remove_all_children();
}

}  // namespace
