// Pictures of the stone inventories in both languages, for a person to look at: every mark on a
// full page, a part page, the info panel with the longest effect texts, the effect popup and the
// pearl confirmation. Saved under build/screens/equipment.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "core/lang.h"
#include "core/text.h"
#include "eq_fixture.h"
#include "core/verify.h"
#include "platform/render.h"

namespace {

using namespace eq_test;

class Eq_pictures : public Eq_test, public ::testing::WithParamInterface<int> {
protected:
    Eq_pictures() : Eq_test(GetParam()) {}
    void shot(const std::string& name) {
        stage.step(2);
        const auto dir = std::filesystem::path(GLORB_BINARY_DIR) / "screens" / "equipment";
        std::filesystem::create_directories(dir);
        const std::string lang = GetParam() == 1 ? "zh" : "en";
        EXPECT_TRUE(plat::save_screenshot((dir / ("eq_" + name + "_" + lang + ".png")).string()));
    }
    // Under the inventory, as on the rest page.
    void rest_page() {
        auto bg = plat::Bitmap::create("bg_rest_2");
        stage.add(bg);
    }
    // The effect ids of a kind with the longest names in this language, longest first.
    static std::vector<int32_t> longest_effects(int32_t kind) {
        std::vector<int32_t> ids = kind == 1 ? std::vector<int32_t>{1, 2, 3, 4, 5, 6}
                                 : kind == 2 ? std::vector<int32_t>{7, 8, 9, 10, 11}
                                             : std::vector<int32_t>{12, 13, 14, 15, 16};
        std::stable_sort(ids.begin(), ids.end(), [](int32_t a, int32_t b) {
            return Lang::text_eq_effect_name_arr[size_t(a)].size() > Lang::text_eq_effect_name_arr[size_t(b)].size();
        });
        return ids;
    }
};

TEST_P(Eq_pictures, EveryStateOfTheInventory) {
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.kind);
        // A full page with every mark, and more pages behind it.
        fill(k, 40);
        auto l = [&](size_t i) -> c_eq& { return k.list->edit(i); };
        const auto ids = longest_effects(k.kind);
        for (size_t i = 1; i < k.list->size(); ++i) {
            l(i).lv = int32_t(i * 37 % 400 + 1);
            const int n = int(i % 3) + 1;
            l(i) = stone(k.kind, l(i).no, l(i).lv);
            for (int e = 0; e < n; ++e) {
                l(i).effect_arr.push_back(ids[size_t(e)]);
                l(i).effect_lv_arr.push_back(10 - e);
                l(i).effect_num_arr.push_back(Eq::effect_value(ids[size_t(e)], 10 - e));
            }
            l(i).pic = n;
            l(i).namee = (k.kind == 1 ? Lang::text_eq_stone_1 : k.kind == 2 ? Lang::text_eq_stone_2
                                                                              : Lang::text_eq_stone_3) +
                         " Lv " + std::to_string(l(i).lv);
        }
        l(1).new_yn = l(2).new_yn = true;
        l(3).lock_yn = true;
        l(4).isekai_yn = true;
        l(5).new_yn = l(5).lock_yn = l(5).isekai_yn = true;
        l(6).lv = 9999;
        Glorb::glorb.*k.equipped = l(5).no;
        Shop::shop_pearl_num = 12;
        Shop::shop_pearl_num_verify = core::verify_code(12);
        rest_page();
        auto s = open(k);
        const std::string kind = std::to_string(k.kind);
        if (k.kind == 1) shot("page_full_" + kind);
        // The three-effect stone with the longest names, selected: its chips wrap.
        tap_cell(*s, 5);
        shot("panel_" + kind);
        if (k.kind == 1) {
            tap_cell(*s, 3);
            shot("panel_locked_" + kind);
        }
        // The effect popup of its first chip.
        ASSERT_FALSE(s->chip_arr.empty());
        tap_cell(*s, 2);
        ASSERT_TRUE(stage.tap(s->chip_arr[0].node.get()));
        shot("effect_popup_" + kind);
        stage.tap_at({360, 100});
        stage.step(2);
        // The pearl confirmation.
        if (k.kind == 1) {
            ASSERT_TRUE(stage.tap(s->btn_pearl.get()));
            shot("pearl_confirm");
            ASSERT_TRUE(stage.tap_pic("cancel_x"));
            stage.step(2);
        }
        // The last page, part full.
        ASSERT_TRUE(stage.tap(s->grid->arrow_r.get()));
        ASSERT_TRUE(stage.tap(s->grid->arrow_r.get()));
        tap_cell(*s, 3);
        if (k.kind != 2) shot("page_part_" + kind);
        s.reset();
        plat::Stage::root().remove_all_children();
    }
}

TEST_P(Eq_pictures, TheLongestEffectDescriptionInThePopup) {
    size_t longest = 1;
    for (size_t id = 1; id <= 16; ++id)
        if (Lang::text_eq_effect_dsc_arr[id].size() > Lang::text_eq_effect_dsc_arr[longest].size()) longest = id;
    const Kind& k = kinds()[longest <= 6 ? 0 : longest <= 11 ? 1 : 2];
    fill(k, 1);
    k.list->edit(1) = stone(k.kind, 2, 120, {{int32_t(longest), 7, 0.6}});
    rest_page();
    auto s = open(k);
    tap_cell(*s, 1);
    ASSERT_TRUE(stage.tap(s->chip_arr.at(0).node.get()));
    shot("effect_popup_longest");
}

TEST_P(Eq_pictures, AnEmptyInventoryAndADamagedStoneThatScrolls) {
    const Kind& k = kinds()[1];
    fill(k, 0);
    rest_page();
    auto s = open(k);
    shot("empty");
    // A damaged save's stone with far more effects than a stone gets: its chips scroll.
    c_eq many = stone(2, 2, 77);
    many.namee = Lang::text_eq_stone_2 + " Lv 77";
    for (int i = 0; i < 40; ++i) {
        many.effect_arr.push_back(7 + i % 5);
        many.effect_lv_arr.push_back(1 + i % 10);
        many.effect_num_arr.push_back(1);
    }
    k.list->push_back(many);
    s.reset();
    s = open(k);
    tap_cell(*s, 1);
    shot("panel_scrolling");
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, Eq_pictures, ::testing::Values(1, 2));

}  // namespace
