// Every picture the game creates by symbol is packaged in the form it is drawn from, decodes,
// holds what its source draws, and has the size its screens place it at. Also renders contact
// sheets of all of them for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <SDL_image.h>

#include "core/pic_loaders.h"
#include "platform/files.h"
#include "platform/render.h"
#include "platform/runtime.h"

namespace {

using namespace plat;

// Sizes in pixels; 0 means no bound on that side.
struct Want {
    // Names the file without folder or extension: "gem" is gem.svg in the sources and gem.pix in
    // the package.
    std::string symbol;
    // Both ends are allowed sizes. In a braced entry the order is width from, width to, height
    // from, height to.
    int min_w = 0, max_w = 0, min_h = 0, max_h = 0;
};

// Minimum and maximum are equal, so a picture one pixel off fails.
Want exact(const std::string& s, int w, int h) { return {s, w, w, h, h}; }
// The lower bound of 1 still rejects an empty picture; only the upper bounds come from the caller.
Want within(const std::string& s, int max_w, int max_h) { return {s, 1, max_w, 1, max_h}; }

std::vector<Want> single_pictures() {
    // Sixty entries stand here and the two loops below add 6 and 8, which makes the 74 the size
    // test expects. {"board_1", 620, 720, 1, 1280} reads as 620 to 720 wide and at most 1280 tall.
    std::vector<Want> w = {
        exact("bg_open", 720, 1280),
        exact("bg_rest_1", 720, 700), exact("bg_rest_2", 720, 700),
        exact("bg_battle_1", 720, 700), exact("bg_battle_2", 720, 700),
        exact("bg_menu", 720, 580), exact("board_upper", 720, 700),
        exact("board_menu", 720, 580),
        {"board_1", 620, 720, 1, 1280},
        within("board_2", 720, 1280), within("board_10", 720, 1280),
        {"part_rename", 600, 720, 1, 1280},
        within("title_zh_tw", 720, 640), within("title_en", 720, 640),
        within("btn_start", 720, 400), within("btn_set_lang", 720, 200),
        {"control_1", 180, 260, 40, 120},
        {"control_1_red", 180, 260, 40, 120}, {"control_1_blue", 180, 260, 40, 120},
        {"control_2", 80, 140, 80, 140}, within("control_3", 120, 100),
        within("btn_black", 320, 140), within("battle_block", 200, 200),
        within("btn_cancel_x_big", 120, 120), within("btn_cancel_x", 100, 100),
        within("cancel_x", 100, 100),
        within("arrow_l_m", 120, 120), within("arrow_r_m", 120, 120),
        within("arrow_ll_m", 120, 120), within("arrow_rr_m", 120, 120),
        within("arrow_l", 100, 100), within("arrow_r", 100, 100),
        within("btn_on", 200, 100), within("btn_off", 200, 100),
        within("choice_square", 80, 80), within("choice_square_2", 80, 80),
        within("code_block", 80, 80), within("btn_func_setting", 140, 140),
        within("calendar", 140, 140), within("mark_hint", 60, 60),
        within("mark_new", 80, 60), within("mark_eq", 60, 60), within("lock", 80, 80),
        within("isekai_pearl", 100, 100), {"box", 120, 160, 120, 160},
        within("skill_tree", 140, 140), {"tree_use", 260, 340, 20, 60},
        within("star", 80, 80), within("hint_arrow_up", 60, 60),
        within("point_arrow", 55, 80),
        {"coin", 30, 38, 30, 38}, {"gem", 30, 38, 30, 38},
        within("gem_50", 115, 115), within("shop_item_under", 115, 115),
        within("ad_chest_red", 200, 200), within("ad_chest_blue", 200, 200),
        within("treasure_ad", 200, 200), {"buff_ad_exp", 40, 60, 40, 60},
        within("battle_miss", 240, 120), within("unknow_glorb", 260, 424),
    };
    // Square pictures that sit in a control_2 frame.
    for (const char* s : {"evo", "evo_ok", "glorb_transform", "eq_1_under", "eq_2_under",
                          "eq_3_under"})
        w.push_back(within(s, 110, 110));
    // The list holds only the endings: "lang" becomes "setting_lang".
    for (const char* s : {"lang", "music", "author", "resource", "history", "private", "cloud",
                          "tutorial"})
        w.push_back(within(std::string("setting_") + s, 110, 110));
    return w;
}

// Pictures whose symbols are built from numbers or from the enemy's word: 15 + 9 + 2, and two
// sheets for each enemy kind.
std::vector<Want> loaded_sets() {
    std::vector<Want> w;
    for (int n = 1; n <= 15; ++n) w.push_back({"glorb_" + std::to_string(n), 1, 300, 120, 424});
    for (int k = 1; k <= 3; ++k)
        for (int n = 1; n <= 3; ++n)
            w.push_back(within("eq_" + std::to_string(k) + "_" + std::to_string(n), 110, 110));
    for (int m = 1; m <= 2; ++m) w.push_back({"devil_girl_" + std::to_string(m), 1, 440, 200, 390});
    // A sheet is four frames, each at most 360 wide, feet at y 630 so at most 630 tall.
    for (int k = 1; k <= enemy_kinds; ++k)
        for (const char* suffix : {"_Idle", "_Attack"})
            w.push_back({enemy_sprite_word(k) + suffix, 4, 4 * 360, 1, 630});
    return w;
}

// The size, source, package and contact sheet tests all walk this list, so a new picture is
// entered once, in one of the two functions above, and the totals in the tests follow it.
std::vector<Want> every_picture() {
    auto all = single_pictures();
    auto sets = loaded_sets();
    all.insert(all.end(), sets.begin(), sets.end());
    return all;
}

}  // namespace

TEST(Assets, EverySymbolDecodesAtItsSize) {
    auto all = every_picture();
    // The second figure is 15 + 9 + 2 + 2 * 33, so it also pins enemy_kinds at 33. A picture added
    // to or dropped from the lists stops the test here until the figure is changed with it.
    ASSERT_EQ(all.size(), 74u + 92u);
    for (const Want& w : all) {
        SCOPED_TRACE(w.symbol);
        // Looked for on disk before the load, so that an unpackaged picture is told apart from one
        // that does not decode. Either failure ends the whole test, while the size checks below
        // report and go on.
        ASSERT_TRUE(std::filesystem::is_regular_file(Files::path_of("images/" + w.symbol + ".pix")))
            << "not packaged in its made form";
        auto image = Image::load(w.symbol);
        ASSERT_NE(image, nullptr) << "missing picture";
        int iw = image->width(), ih = image->height();
        // A bound of 0 has to be skipped: taken as a maximum it would fail every picture.
        if (w.min_w) { EXPECT_GE(iw, w.min_w); }
        if (w.max_w) { EXPECT_LE(iw, w.max_w); }
        if (w.min_h) { EXPECT_GE(ih, w.min_h); }
        if (w.max_h) { EXPECT_LE(ih, w.max_h); }
    }
}

TEST(Assets, PairsThatOverlayShareASize) {
    // The badge is laid over either chest at the same origin; the two sides of a switch, a tick
    // box, a stone slot and the evolve button swap in place.
    const std::vector<std::vector<std::string>> groups = {
        {"ad_chest_red", "ad_chest_blue", "treasure_ad"},
        {"btn_on", "btn_off"},
        {"choice_square", "choice_square_2"},
        {"evo", "evo_ok"},
        {"control_1", "control_1_red", "control_1_blue"},
        {"title_zh_tw", "title_en"},
    };
    // The first picture sets the size for its group. It must be known to exist before its width is
    // read, hence the ASSERT.
    for (const auto& g : groups) {
        auto first = Image::load(g[0]);
        ASSERT_NE(first, nullptr) << g[0];
        for (const auto& s : g) {
            auto other = Image::load(s);
            ASSERT_NE(other, nullptr) << s;
            EXPECT_EQ(other->width(), first->width()) << s;
            EXPECT_EQ(other->height(), first->height()) << s;
        }
    }
}

TEST(Assets, EnemySheetsCutIntoFourEqualFramesAndBothSheetsMatch) {
    for (int k = 1; k <= enemy_kinds; ++k) {
        const std::string word = enemy_sprite_word(k);
        SCOPED_TRACE(word);
        auto idle = Image::load(word + "_Idle");
        auto attack = Image::load(word + "_Attack");
        ASSERT_NE(idle, nullptr);
        ASSERT_NE(attack, nullptr);
        // A sheet is cut by dividing its width by four: 1440 gives frames of 360, while 1442 would
        // leave 2 px over.
        EXPECT_EQ(idle->width() % 4, 0);
        EXPECT_EQ(attack->width() % 4, 0);
        // One frame size per kind, so idle and attack swap without a jump.
        EXPECT_EQ(idle->width(), attack->width());
        EXPECT_EQ(idle->height(), attack->height());
    }
}

TEST(Assets, PackagedPicturesHoldWhatTheirSourcesDraw) {
    // A made picture left over from an older source, or made at another size, shows here.
    ASSERT_TRUE(media_init());
    for (const Want& w : every_picture()) {
        SCOPED_TRACE(w.symbol);
        // Each symbol in the list needs an .svg source, drawn afresh here at the size the file
        // itself gives.
        std::string source = std::string(GLORB_SOURCE_DIR) + "/assets/images/" + w.symbol + ".svg";
        SDL_Surface* loaded = IMG_Load(source.c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        // Rows are compared byte by byte below, so the fresh drawing is brought to 32 bits a pixel
        // in a fixed channel order first. The loaded surface is freed before the check, so a
        // failed conversion does not leave it behind.
        SDL_Surface* want = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(want, nullptr);
        auto image = Image::load(w.symbol);
        ASSERT_NE(image, nullptr);
        // Borrowed from image, which must stay alive through the comparison; only want is freed
        // here.
        SDL_Surface* got = image->impl()->surface;
        ASSERT_NE(got, nullptr);
        // Equal sizes come first: the loop takes its bounds from want and would read outside a
        // smaller got.
        ASSERT_EQ(got->w, want->w);
        ASSERT_EQ(got->h, want->h);
        // Rows are compared one at a time because each surface has its own pitch, which may
        // include padding. A picture 110 wide compares 440 bytes a row, whatever the pitch.
        // Counting the rows gives one failure per picture that also tells how much of it differs.
        int differing_rows = 0;
        for (int y = 0; y < want->h; ++y)
            if (std::memcmp(static_cast<const uint8_t*>(got->pixels) + y * got->pitch,
                            static_cast<const uint8_t*>(want->pixels) + y * want->pitch,
                            size_t(want->w) * 4) != 0)
                ++differing_rows;
        EXPECT_EQ(differing_rows, 0);
        SDL_FreeSurface(want);
    }
}

TEST(Assets, NoPictureIsUnusedAndThePackageCarriesNothingElse) {
    std::set<std::string> wanted;
    // Only names matter here, and a symbol listed twice would count once.
    for (const Want& w : every_picture()) wanted.insert(w.symbol);
    for (const auto& e :
         std::filesystem::directory_iterator(std::string(GLORB_SOURCE_DIR) + "/assets/images")) {
        auto ext = e.path().extension().string();
        // Other kinds of file may lie among the sources; the package below has no such allowance.
        if (ext != ".svg" && ext != ".png") continue;
        EXPECT_TRUE(wanted.count(e.path().stem().string())) << e.path().filename();
    }
    std::set<std::string> packaged;
    const std::string made = std::string(GLORB_PACKAGE_DIR) + "/images";
    for (const auto& e : std::filesystem::directory_iterator(made)) {
        EXPECT_EQ(e.path().extension().string(), ".pix") << e.path().filename();
        EXPECT_TRUE(wanted.count(e.path().stem().string())) << e.path().filename();
        packaged.insert(e.path().stem().string());
    }
    // The loop has caught files nobody wants; this also catches wanted pictures that are not in
    // the package. Both are sorted sets, so the order of the directory listing plays no part.
    EXPECT_EQ(packaged, wanted);
}

// Contact sheets: every picture scaled into a cell over a checker, for looking at.
TEST(Assets, ContactSheetsRender) {
    auto all = every_picture();
    // Four columns of 180 make 720 and six rows of 210 make 1260, with 24 pictures to a sheet.
    const int cols = 4, rows = 6, cell_w = 180, cell_h = 210, per_sheet = cols * rows;
    Text_format label_format;
    label_format.family = "Microsoft JhengHei";
    label_format.size = 16;
    int sheets = 0;
    for (size_t start = 0; start < all.size(); start += per_sheet, ++sheets) {
        // The stage is shared, so the sheet before has to go or it would show through in this one.
        Stage::root().remove_all_children();
        auto back = Shape::create();
        // Squares of 20 px alternate by the parity of column plus row, which makes the transparent
        // parts of a picture visible. The checker is added first and so lies beneath everything
        // else.
        for (int y = 0; y < Stage::height; y += 20)
            for (int x = 0; x < Stage::width; x += 20)
                back->add_rect(x, y, 20, 20, (x / 20 + y / 20) % 2 ? 0x8C8C99 : 0x6E6E7A);
        Stage::root().add_child(back);
        // The last sheet is cut short by the end of the list: 166 pictures leave 22 for it.
        for (size_t i = start; i < std::min(all.size(), start + per_sheet); ++i) {
            // Places fill row by row: picture 29 on the sheet that starts at 24 is the sixth, so
            // column 1, row 1.
            int c = int(i - start) % cols, r = int(i - start) / cols;
            auto bm = Bitmap::create(all[i].symbol);
            // Small pictures keep their size, as the scale never exceeds 1. Larger ones shrink to
            // fit 170 by 176, leaving room for the label: 720 by 1280 gets min(0.236, 0.1375), so
            // it is drawn 99 by 176.
            double s = std::min({1.0, double(cell_w - 10) / bm->image->width(),
                                 double(cell_h - 34) / bm->image->height()});
            bm->scale_x = bm->scale_y = s;
            // Centred by the scaled width: one drawn 99 wide starts 40.5 px into its cell.
            bm->x = c * cell_w + (cell_w - bm->image->width() * s) / 2;
            bm->y = r * cell_h + 4;
            Stage::root().add_child(bm);
            auto label = Text_field::create();
            label->set_format(label_format);
            label->set_auto_size(Text_field::Auto_size::left);
            // The size written is the picture's own, not the one it is drawn at.
            label->set_text(all[i].symbol + " " + std::to_string(bm->image->width()) + "x" +
                            std::to_string(bm->image->height()));
            label->x = c * cell_w + 4;
            // 184 px into the cell, clear of the picture, which ends at 180 at the latest.
            label->y = r * cell_h + cell_h - 26;
            Stage::root().add_child(label);
        }
        auto path = std::string(GLORB_BINARY_DIR) + "/assets_sheet_" + std::to_string(sheets + 1) +
                    ".png";
        // A sheet that cannot be saved is reported and the others are still made.
        EXPECT_TRUE(save_screenshot(path)) << path;
    }
    // Leaves an empty stage to whatever test runs next in this process.
    Stage::root().remove_all_children();
    // 166 pictures at 24 a sheet fill six sheets and part of a seventh; this figure changes once
    // the list grows past 168.
    EXPECT_EQ(sheets, 7);
}
