/*
 * Draws small scenes on the offscreen stage and reads pixels back to show that images, text,
 * opacity and glows come out as set. Each test empties the shared stage root, builds its nodes,
 * renders and then counts or compares colours; the stage is black where nothing is drawn. The
 * image tests also point the process-wide package directory at a folder of their own and put the
 * old one back afterwards. Colours are compared exactly where an area is solid and by threshold or
 * tolerance where edges and rounding come in.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/render.h"
#include "platform/runtime.h"
#include "tests/display/demo_screen.h"

using namespace plat;

namespace {

// Reads one pixel of four bytes and drops its top byte, so alpha is not seen. The pitch is in
// bytes, so the row is found on a byte pointer and only x counts pixels. Nothing checks the range:
// x and y must lie on the surface.
uint32_t pixel(SDL_Surface* s, int x, int y) {
    SDL_LockSurface(s);
    uint32_t v = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                   y * s->pitch)[x];
    SDL_UnlockSurface(s);
    return v & 0xFFFFFF;
}

// A throw-away package directory with one SVG and one PNG symbol.
class Packaged_images : public ::testing::Test {
protected:
    void SetUp() override {
        // Kept before it is replaced, since the setting outlives this test.
        old_dir = Files::package_dir();
        dir = std::filesystem::path(GLORB_BINARY_DIR) / "display_test_package";
        std::filesystem::create_directories(dir / "images");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // anything loads it.
        std::ofstream(dir / "images" / "test_card.svg")
            << "<svg xmlns='http://www.w3.org/2000/svg' width='30' height='20'>"
               "<rect width='30' height='20' fill='#00ff00'/></svg>";
        Files::set_package_dir(dir.string());
        Stage::root().remove_all_children();
    }
    // Restores the setting only; the folder and its files stay on disk and are written over by the
    // next run.
    void TearDown() override {
        Files::set_package_dir(old_dir);
        Stage::root().remove_all_children();
    }
    std::string old_dir;
    std::filesystem::path dir;
};

TEST_F(Packaged_images, SvgThenPngByPackagedSymbol) {
    Image_ptr card = Image::load("test_card");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->width(), 30);
    EXPECT_EQ(card->height(), 20);
    EXPECT_EQ(Image::load("test_card"), card);  // one shared image per symbol
    auto a = Bitmap::create("test_card");
    auto b = Bitmap::create("test_card");
    EXPECT_EQ(a->image, b->image);

    // A PNG is found when no SVG exists; a sheet cut from an image copies without blending.
    auto sheet = Image::create(8, 8, true, 0x80FF0000);
    auto frame = Image::create(4, 4, false, 0x0000FF);
    frame->copy_pixels(*sheet, 0, 0, 4, 4, 0, 0);
    // Read directly because pixel() would hide the alpha byte, which is what matters here.
    SDL_Surface* fs = frame->impl()->surface;
    SDL_LockSurface(fs);
    EXPECT_EQ(static_cast<const uint32_t*>(fs->pixels)[0], 0x80FF0000u);  // not blended onto blue
    SDL_UnlockSurface(fs);
    // The screenshot serves as a ready PNG. The stage is empty, so only its size tells that the
    // right file was loaded.
    ASSERT_TRUE(save_screenshot((dir / "images" / "test_png.png").string()));
    Image_ptr png = Image::load("test_png");
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->width(), Stage::width);

    // Drawn: the green card at its place, scaled twice with smoothing.
    a->x = 100;
    a->y = 100;
    // 30 by 20 becomes 60 by 40, so the card ends at 160,140. The points below keep a pixel away
    // from the edges, where smoothing may mix colours.
    a->scale_x = a->scale_y = 2;
    Stage::root().add_child(a);
    SDL_Surface* s = render_stage_offscreen();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(pixel(s, 101, 101), 0x00FF00u);
    EXPECT_EQ(pixel(s, 158, 138), 0x00FF00u);
    EXPECT_EQ(pixel(s, 161, 141), 0x000000u);
}

TEST(Text_drawing, ClippedToItsBox) {
    Stage::root().remove_all_children();
    auto t = Text_field::create();
    t->set_format(demo::format(30, 0xFFFFFF));
    t->set_width(300);
    t->set_text("第一行\n第二行\n第三行");
    // The measured height covers all three lines, so a third of it is one line; the 4 px are
    // slack.
    t->set_height(t->text_height() / 3 + 4);  // room for one line
    ASSERT_EQ(t->num_lines(), 3);
    t->x = 50;
    t->y = 50;
    Stage::root().add_child(t);
    SDL_Surface* s = render_stage_offscreen();
    ASSERT_NE(s, nullptr);
    int inside = 0, below = 0;
    // Scans past the full height of the text, so the second and third lines would be counted as
    // below if the box didn't cut them.
    for (int y = 50; y < 50 + int(t->text_height()) + 10; ++y)
        for (int x = 50; x < 200; ++x)
            if (pixel(s, x, y) != 0) ++(y < 50 + t->field_height() ? inside : below);
    EXPECT_GT(inside, 100);
    EXPECT_EQ(below, 0);
    Stage::root().remove_all_children();
}

TEST(Drawing, AlphaMultipliesDownTheTree) {
    // White over the black stage: the grey level shows the opacity that reached the pixel.
    struct Case {
        double outer, inner, fill;
        bool inner_visible;
        int grey;
    };
    // The three factors multiply: 0.5 * 0.5 * 0.5 * 255 is 31.9, hence 32. Zero opacity and
    // invisibility look alike here but differ in the hit test below.
    const Case cases[] = {
        {1, 1, 1, true, 255},
        {0.5, 1, 1, true, 128},
        {0.5, 0.5, 1, true, 64},
        {0.5, 0.5, 0.5, true, 32},
        {1, 0, 1, true, 0},
        {1, 1, 1, false, 0},
    };
    for (const auto& c : cases) {
        Stage::root().remove_all_children();
        auto outer = Container::create();
        auto inner = Container::create();
        auto fill = Shape::create();
        fill->add_rect(0, 0, 40, 40, 0xFFFFFF, c.fill);
        outer->alpha = c.outer;
        inner->alpha = c.inner;
        inner->visible = c.inner_visible;
        inner->add_child(fill);
        outer->add_child(inner);
        outer->x = outer->y = 20;
        Stage::root().add_child(outer);
        uint32_t p = pixel(render_stage_offscreen(), 30, 30);
        // Two levels of tolerance leave room for rounding at the steps of the product.
        EXPECT_NEAR(int(p & 0xFF), c.grey, 2) << c.outer << " " << c.inner << " " << c.fill;
        EXPECT_EQ(p >> 8 & 0xFF, p & 0xFF);
        // Opacity never changes what catches a tap.
        EXPECT_EQ(Input::hit_test({30, 30}), c.inner_visible ? fill.get() : nullptr);
    }
    Stage::root().remove_all_children();
}

// Rendered text is kept between frames; every change that shows must still be drawn anew.
TEST(Text_drawing, ChangesShowDespiteTheCache) {
    Stage::root().remove_all_children();
    auto t = Text_field::create();
    t->set_format(demo::format(40, 0xFFFFFF));
    t->set_width(200);
    t->set_height(60);
    t->x = 100;
    t->y = 100;
    Stage::root().add_child(t);
    // Renders anew on each call and counts exact matches, so half-covered edge pixels are left
    // out. The area reaches beyond the box of 200 by 60 at 100,100 to take in the glow around it.
    auto count = [](uint32_t rgb) {
        SDL_Surface* s = render_stage_offscreen();
        int n = 0;
        for (int y = 90; y < 180; ++y)
            for (int x = 90; x < 320; ++x)
                if (pixel(s, x, y) == rgb) ++n;
        return n;
    };
    auto with_color = [&](uint32_t rgb) {
        Text_format g = t->format();
        g.color = rgb;
        t->set_format(g);
    };
    // Set by the first step's check and used as the yardstick for the later ones, so the steps
    // can't be reordered.
    int one_char = 0;
    struct Step {
        const char* what;
        std::function<void()> change;
        std::function<bool()> shows;
    };
    // Each step builds on the state the last one left: the text stays at three characters and
    // turns red before the glows come. The glow steps write to the field directly, with no setter
    // call to announce them, so drawing has to notice the change by itself.
    const Step steps[] = {
        {"first text", [&] { t->set_text("甲"); },
         [&] { return (one_char = count(0xFFFFFF)) > 30; }},
        {"emptied", [&] { t->set_text(""); }, [&] { return count(0xFFFFFF) == 0; }},
        {"longer text", [&] { t->set_text("甲乙丙"); },
         [&] { return count(0xFFFFFF) > 2 * one_char; }},
        {"new colour", [&] { with_color(0xFF0000); },
         [&] { return count(0xFFFFFF) == 0 && count(0xFF0000) > 2 * one_char; }},
        {"glow added", [&] { t->glow = Glow_filter{0x00FF00, 1, 4, 4, 10, 1, false, false}; },
         [&] { return count(0x00FF00) > 100; }},
        {"glow colour", [&] { t->glow->color = 0x0000FF; },
         [&] { return count(0x00FF00) == 0 && count(0x0000FF) > 100; }},
        {"glow removed", [&] { t->glow.reset(); }, [&] { return count(0x0000FF) == 0; }},
        {"box shortened", [&] { t->set_height(10); },
         [&] { return count(0xFF0000) < one_char; }},
    };
    for (const auto& step : steps) {
        // The change must come first, because the check does the rendering.
        step.change();
        EXPECT_TRUE(step.shows()) << step.what;
    }
    Stage::root().remove_all_children();
}

}  // namespace

// The black outline: a glow whose blur is its width in pixels, made solid by its strength, so
// that white text keeps a dark rim over a white sky.
TEST(Glow, TheOutlineIsASolidHaloAsWideAsItsBlur) {
    // The halo is expected to be as many whole pixels wide as the blur.
    const struct {
        double blur;
        int solid;  // px outside the edge that stay dark
    } cases[] = {{4, 4}, {2, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.blur);
        Stage::root().remove_all_children();
        auto sky = Shape::create();
        sky->add_rect(0, 0, Stage::width, 300, 0xFFFFFF);
        Stage::root().add_child(sky);
        // White on white, so anything dark in the picture can only be the halo.
        auto square = Bitmap::create(Image::create(40, 40, false, 0xFFFFFF));
        square->x = square->y = 100;
        square->glow = Glow_filter{0x000000, 1, c.blur, c.blur, 10, 1, false, false};
        Stage::root().add_child(square);
        SDL_Surface* s = render_stage_offscreen();
        ASSERT_NE(s, nullptr);
        // The square covers 100 to 139, so one pixel out is 140 on the right and 99 above. With a
        // blur of 4, columns 140 to 143 must be black and 144 white again.
        for (int d = 1; d <= c.solid; ++d) {
            EXPECT_EQ(pixel(s, 139 + d, 120), 0x000000u) << "right, " << d << " px out";
            EXPECT_EQ(pixel(s, 120, 100 - d), 0x000000u) << "above, " << d << " px out";
        }
        EXPECT_EQ(pixel(s, 140 + c.solid, 120), 0xFFFFFFu) << "the halo ends";
        EXPECT_EQ(pixel(s, 120, 120), 0xFFFFFFu) << "the body drawn over its glow";
    }
    Stage::root().remove_all_children();
}

// The label outline over white, counted in rings of whole pixels around the glyphs of both
// scripts: the first rings solid, the fourth still darkened, nothing from the sixth on.
TEST(Glow, WhiteTextKeepsADarkRimOverWhite) {
    Stage::root().remove_all_children();
    auto t = Text_field::create();
    Text_format f = demo::format(36, 0xFFFFFF);
    f.bold = true;
    t->set_format(f);
    t->set_width(600);
    t->set_text("Lv 1 Man-eating Flower 排行榜");
    t->set_height(t->text_height() + 4);
    t->x = t->y = 50;
    Stage::root().add_child(t);
    constexpr int w = 700, h = 130;
    // Minus one marks pixels that no ring has reached.
    std::vector<int> ring(size_t(w * h), -1);  // ring number of each pixel, 0 the glyphs
    // Drawn without a glow over the black stage, so brightness shows how far a glyph covers a
    // pixel; from half coverage on it counts as glyph.
    SDL_Surface* s = render_stage_offscreen();
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((pixel(s, x, y) & 0xFF) >= 0x80) ring[size_t(y * w + x)] = 0;
    // Each pass gives number k to the unnumbered pixels that touch ring k - 1, corners included.
    // The number is thus the distance to the nearest glyph pixel, with a diagonal step counted as
    // one.
    for (int k = 1; k <= 6; ++k) {
        std::vector<int> next = ring;
        // The outermost pixels are left out so that the 3 by 3 neighbourhood stays inside the
        // array.
        for (int y = 1; y < h - 1; ++y)
            for (int x = 1; x < w - 1; ++x) {
                if (ring[size_t(y * w + x)] >= 0) continue;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (ring[size_t((y + dy) * w + x + dx)] == k - 1) next[size_t(y * w + x)] = k;
            }
        ring = std::move(next);
    }

    auto sky = Shape::create();
    sky->add_rect(0, 0, Stage::width, 300, 0xFFFFFF);
    // Slipped beneath the text, and only after the rings are measured: white glyphs can't be told
    // from a white sky.
    Stage::root().add_child_at(sky, 0);
    t->glow = Glow_filter{0x000000, 1, 4, 4, 10, 1, false, false};
    s = render_stage_offscreen();
    ASSERT_NE(s, nullptr);
    // A share of 1.0 in the last column sets no limit, and 0.0 in the middle one asks for nothing.
    // In ring 3, 1000 pixels need at least 800 dark ones; in ring 6 not one may be touched.
    const struct {
        int ring;
        double dark_at_least, touched_at_most;  // shares of the ring's pixels
    } rings[] = {{2, 1.0, 1.0}, {3, 0.8, 1.0}, {4, 0.25, 1.0}, {6, 0.0, 0.0}};
    for (const auto& r : rings) {
        int n = 0, dark = 0, touched = 0;
        // The index runs row by row: 1405 is x = 5, y = 2.
        for (int i = 0; i < w * h; ++i) {
            if (ring[size_t(i)] != r.ring) continue;
            const uint32_t grey = pixel(s, i % w, i / w) & 0xFF;
            ++n;
            if (grey < 0x40) ++dark;
            // Shades from 248 up pass as untouched, so a trace of a few levels doesn't count.
            if (grey < 0xF8) ++touched;
        }
        // An empty ring would meet both shares below without proving anything.
        ASSERT_GT(n, 500) << r.ring;
        EXPECT_GE(dark, r.dark_at_least * n) << "ring " << r.ring << " of " << n;
        EXPECT_LE(touched, r.touched_at_most * n) << "ring " << r.ring << " of " << n;
    }
    Stage::root().remove_all_children();
}
