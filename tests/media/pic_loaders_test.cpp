/*
 * Tests the cutting of enemy sheets into frames and the loaders that fill static picture lists.
 * The cutting tests make sheets in memory, pass them to cut_sheet or cut_sheets and compare
 * verdicts, sizes and single pixels. The loader tests build a loader object, then read the static
 * list and error flag it leaves behind. The value they expect of the flag comes from looking for
 * the files on disk, so it follows the assets. Lists and frames count from 1, and entry 0 holds no
 * picture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/pic_loaders.h"
#include "platform/render.h"

namespace {

bool packaged(const std::string& symbol) {
    std::string base = std::string(GLORB_SOURCE_DIR) + "/assets/images/" + symbol;
    return std::filesystem::exists(base + ".png") || std::filesystem::exists(base + ".svg");
}

uint32_t argb_at(const plat::Image& im, int x, int y) {
    SDL_Surface* s = im.impl()->surface;
    SDL_LockSurface(s);
    // The pitch counts bytes in a row, padding included, so it is divided by 4 to step in pixels
    // of 32 bits. With a pitch of 160, pixel (9, 1) is entry 1 * 40 + 9 = 49. x and y are not
    // checked and must lie inside the image.
    uint32_t v = static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
    SDL_UnlockSurface(s);
    return v;
}

bool all_sheets_packaged(const std::string& suffix) {
    for (int k = 1; k <= enemy_kinds; ++k)
        if (!packaged(enemy_sprite_word(k) + suffix)) return false;
    return true;
}

}  // namespace

TEST(CutSheet, FramesAreQuartersOfTheSheetAtFullHeight) {
    struct Case {
        int w, h;
        Sheet_cut result;
        int frame_w, frame_h;
    };
    // The frame width is the sheet width divided by 4, rounded down: 402 gives 100 with two
    // columns left over, while 3 gives 0 and falls back to frames of 1 by 1.
    const Case cases[] = {
        {400, 120, Sheet_cut::ok, 100, 120},
        {4, 1, Sheet_cut::ok, 1, 1},
        {402, 90, Sheet_cut::bad_width, 100, 90},  // remainder columns dropped
        {3, 50, Sheet_cut::bad_width, 1, 1},       // too narrow: stand-ins, no division by 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        auto sheet = plat::Image::create(c.w, c.h, false, 0xFF336699);
        std::vector<plat::Image_ptr> frames;
        EXPECT_EQ(cut_sheet(sheet.get(), frames), c.result);
        ASSERT_EQ(frames.size(), 5u);
        EXPECT_EQ(frames[0], nullptr);
        for (int f = 1; f <= 4; ++f) {
            ASSERT_NE(frames[f], nullptr) << f;
            EXPECT_EQ(frames[f]->width(), c.frame_w) << f;
            EXPECT_EQ(frames[f]->height(), c.frame_h) << f;
        }
    }
}

TEST(CutSheet, EachFrameHoldsItsOwnQuarterAndKeepsTransparency) {
    // Four quarters of distinct colours, each with a transparent top row: a frame cut from the
    // wrong offset, or drawn by blending onto its white fill, shows the wrong pixels.
    const uint32_t quarter[5] = {0, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x80FFFF00};
    auto sheet = plat::Image::create(40, 6, true, 0);
    for (int f = 1; f <= 4; ++f) {
        auto block = plat::Image::create(10, 5, true, quarter[f]);
        sheet->copy_pixels(*block, 0, 0, 10, 5, (f - 1) * 10, 1);
    }
    std::vector<plat::Image_ptr> frames;
    ASSERT_EQ(cut_sheet(sheet.get(), frames), Sheet_cut::ok);
    for (int f = 1; f <= 4; ++f) {
        SCOPED_TRACE(f);
        const plat::Image& fr = *frames[f];
        ASSERT_EQ(fr.width(), 10);
        ASSERT_EQ(fr.height(), 6);
        // Columns 0 and 9 are the outer edges of a frame, where an offset wrong by one shows
        // first: frame 2 cut from column 11 instead of 10 would end on column 20, the first of the
        // third quarter.
        for (int x : {0, 9}) {
            EXPECT_EQ(argb_at(fr, x, 0) >> 24, 0u) << "transparent row stays transparent";
            EXPECT_EQ(argb_at(fr, x, 1), quarter[f]);
            EXPECT_EQ(argb_at(fr, x, 5), quarter[f]);
        }
    }
}

TEST(CutSheet, ABatchKeepsEachSheetsVerdictAndFramesInItsOwnSlot) {
    // Cut together, as the sheet loaders do: a missing or narrow sheet between good ones must
    // not shift the frames of the sheets after it.
    struct Case {
        int w, h;  // 0: no sheet
        uint32_t argb;
        Sheet_cut result;
        int frame_w, frame_h;
    };
    const Case cases[] = {
        {400, 12, 0xFF112233, Sheet_cut::ok, 100, 12},
        {0, 0, 0, Sheet_cut::missing, 1, 1},
        {3, 50, 0xFF445566, Sheet_cut::bad_width, 1, 1},
        {42, 9, 0x80778899, Sheet_cut::bad_width, 10, 9},
        {8, 2, 0xFFAABBCC, Sheet_cut::ok, 2, 2},
    };
    // keep owns the images and sheets only points at them, so keep must live until the cut is
    // done. Growing the vector moves the pointers it holds, not the images.
    std::vector<plat::Image_ptr> keep;
    std::vector<const plat::Image*> sheets;
    for (const Case& c : cases) {
        keep.push_back(c.w ? plat::Image::create(c.w, c.h, true, c.argb) : nullptr);
        sheets.push_back(keep.back().get());
    }
    // One slot more than there are sheets, as cutting starts at slot 1: sheet i goes to frames[i +
    // 1], while its verdict stays at results[i].
    std::vector<std::vector<plat::Image_ptr>> frames(std::size(cases) + 1);
    auto results = cut_sheets(sheets, frames, 1);
    ASSERT_EQ(results.size(), std::size(cases));
    EXPECT_TRUE(frames[0].empty());
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(results[i], c.result);
        ASSERT_EQ(frames[i + 1].size(), 5u);
        for (int f = 1; f <= 4; ++f) {
            const auto& fr = frames[i + 1][size_t(f)];
            ASSERT_NE(fr, nullptr);
            EXPECT_EQ(fr->width(), c.frame_w);
            EXPECT_EQ(fr->height(), c.frame_h);
            // Frames of 1 by 1 hold nothing of the sheet, so colours are compared for the other
            // three cases, at the last pixel of each frame.
            if (c.frame_w > 1) {
                EXPECT_EQ(argb_at(*fr, c.frame_w - 1, c.frame_h - 1), c.argb);
            }
        }
    }
}

TEST(CutSheet, MissingSheetIsReportedAndLeavesStandIns) {
    std::vector<plat::Image_ptr> frames;
    EXPECT_EQ(cut_sheet(nullptr, frames), Sheet_cut::missing);
    ASSERT_EQ(frames.size(), 5u);
    for (int f = 1; f <= 4; ++f) ASSERT_NE(frames[f], nullptr);
}

TEST(PicLoaders, SpriteWordsByKind) {
    EXPECT_EQ(enemy_sprite_word(1), "Bee");
    EXPECT_EQ(enemy_sprite_word(22), "SkeletonGeneral");
    EXPECT_EQ(enemy_sprite_word(23), "Glorb");
    EXPECT_EQ(enemy_sprite_word(33), "Zombie");
    // Kinds run from 1 to 33; a number just outside either end gives an empty word.
    EXPECT_EQ(enemy_sprite_word(0), "");
    EXPECT_EQ(enemy_sprite_word(34), "");
}

TEST(PicLoaders, SimpleListsAreOneBasedAndFlagMissingPictures) {
    struct Case {
        std::string prefix;
        int count;
        // The loader object is gone once the call returns, so fun_on is copied out first; the
        // picture list is static and stays.
        std::function<std::pair<int, bool>()> load;  // fun_on after construction, asset_error
        const std::vector<plat::Image_ptr>* list;
    };
    const Case cases[] = {
        {"glorb_", 15, [] { Glorb_pic p; return std::pair{p.fun_on, Glorb_pic::asset_error}; },
         &Glorb_pic::pic_arr},
        {"eq_1_", 3, [] { Eq_1_pic p; return std::pair{p.fun_on, Eq_1_pic::asset_error}; },
         &Eq_1_pic::pic_arr},
        {"eq_2_", 3, [] { Eq_2_pic p; return std::pair{p.fun_on, Eq_2_pic::asset_error}; },
         &Eq_2_pic::pic_arr},
        {"eq_3_", 3, [] { Eq_3_pic p; return std::pair{p.fun_on, Eq_3_pic::asset_error}; },
         &Eq_3_pic::pic_arr},
        {"devil_girl_", 2,
         [] { Devil_girl_pic p; return std::pair{p.fun_on, Devil_girl_pic::asset_error}; },
         &Devil_girl_pic::pic_arr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        auto [fun_on, error] = c.load();
        EXPECT_EQ(fun_on, 2);
        ASSERT_EQ(int(c.list->size()), c.count + 1);
        EXPECT_EQ((*c.list)[0], nullptr);
        bool all_there = true;
        for (int n = 1; n <= c.count; ++n) {
            EXPECT_NE((*c.list)[size_t(n)], nullptr) << n;
            // A missing file must raise the flag but still leave a non-null picture in the list,
            // so the entries and the flag are checked apart.
            all_there = all_there && packaged(c.prefix + std::to_string(n));
        }
        EXPECT_EQ(error, !all_there);
    }
}

TEST(PicLoaders, EverySheetGivesFourFramesPerKind) {
    bool any_missing = false;
    for (int pass = 0; pass < 2; ++pass) {
        const std::string suffix = pass ? "_Attack" : "_Idle";
        SCOPED_TRACE(suffix);
        bool sheets = all_sheets_packaged(suffix);
        any_missing = any_missing || !sheets;
        int fun_on;
        bool error;
        const std::vector<std::vector<plat::Image_ptr>>* list;
        if (pass == 0) {
            Enemy_idle_pic p;
            fun_on = p.fun_on, error = Enemy_idle_pic::asset_error;
            list = &Enemy_idle_pic::pic_arr;
        } else {
            Enemy_attack_pic p;
            fun_on = p.fun_on, error = Enemy_attack_pic::asset_error;
            list = &Enemy_attack_pic::pic_arr;
        }
        EXPECT_EQ(fun_on, 2);
        EXPECT_EQ(error, !sheets);
        ASSERT_EQ(list->size(), 34u);
        EXPECT_TRUE((*list)[0].empty());
        for (int k = 1; k <= enemy_kinds; ++k) {
            const auto& frames = (*list)[size_t(k)];
            ASSERT_EQ(frames.size(), 5u) << k;
            EXPECT_EQ(frames[0], nullptr);
            for (int f = 1; f <= 4; ++f) {
                ASSERT_NE(frames[size_t(f)], nullptr) << k << " " << f;
                EXPECT_EQ(frames[size_t(f)]->width(), frames[1]->width());
                EXPECT_EQ(frames[size_t(f)]->height(), frames[1]->height());
            }
            const std::string symbol = enemy_sprite_word(k) + suffix;
            // Without the file there is no size to compare with; the frames themselves were
            // checked above.
            if (!packaged(symbol)) continue;
            // The loader released its sheet; loading it again gives its size.
            auto sheet = plat::Image::load(symbol);
            ASSERT_NE(sheet, nullptr) << symbol;
            EXPECT_EQ(sheet->width() % 4, 0) << symbol;
            EXPECT_EQ(frames[1]->width(), sheet->width() / 4) << symbol;
            EXPECT_EQ(frames[1]->height(), sheet->height()) << symbol;
        }
    }
    // The checks in the loop accept a missing sheet as long as the loader reports it, so this is
    // the one that fails when a sheet is not packaged.
    EXPECT_FALSE(any_missing) << "every enemy sheet is packaged";
}
