#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files.h"
#include "platform/render.h"

using namespace plat;

namespace {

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
        old_dir = Files::package_dir();
        dir = std::filesystem::path(GLORB_BINARY_DIR) / "display_test_package";
        std::filesystem::create_directories(dir / "images");
        std::ofstream(dir / "images" / "test_card.svg")
            << "<svg xmlns='http://www.w3.org/2000/svg' width='30' height='20'>"
               "<rect width='30' height='20' fill='#00ff00'/></svg>";
        Files::set_package_dir(dir.string());
        Stage::root().remove_all_children();
    }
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
    SDL_Surface* fs = frame->impl()->surface;
    SDL_LockSurface(fs);
    EXPECT_EQ(static_cast<const uint32_t*>(fs->pixels)[0], 0x80FF0000u);  // not blended onto blue
    SDL_UnlockSurface(fs);
    ASSERT_TRUE(save_screenshot((dir / "images" / "test_png.png").string()));
    Image_ptr png = Image::load("test_png");
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->width(), Stage::width);

    // Drawn: the green card at its place, scaled twice with smoothing.
    a->x = 100;
    a->y = 100;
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
    Text_format f;
    f.family = "Microsoft JhengHei";
    f.size = 30;
    f.color = 0xFFFFFF;
    t->set_format(f);
    t->set_width(300);
    t->set_text("第一行\n第二行\n第三行");
    t->set_height(t->text_height() / 3 + 4);  // room for one line
    ASSERT_EQ(t->num_lines(), 3);
    t->x = 50;
    t->y = 50;
    Stage::root().add_child(t);
    SDL_Surface* s = render_stage_offscreen();
    ASSERT_NE(s, nullptr);
    int inside = 0, below = 0;
    for (int y = 50; y < 50 + int(t->text_height()) + 10; ++y)
        for (int x = 50; x < 200; ++x)
            if (pixel(s, x, y) != 0) ++(y < 50 + t->field_height() ? inside : below);
    EXPECT_GT(inside, 100);
    EXPECT_EQ(below, 0);
    Stage::root().remove_all_children();
}

}  // namespace
