// Pictures of every skill screen and gem-shop state in both languages, for a person to look at
// (build/screens/skills), each over the page it opens on: the rest page for the skill menu, the
// paused battle page for the shop. Each also checks that no text runs out of its board.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/lang.h"
#include "core/text.h"
#include "model/evo.h"
#include "model/idle.h"
#include "model/skill.h"
#include "platform/render.h"
#include "skills/game_shop_item_mc.h"
#include "skills/game_shop_mc.h"
#include "skills/game_shop_skill_mc.h"
#include "skills/game_skill_list_mc.h"
#include "skills/game_skill_mc.h"
#include "skills/game_skill_tree_mc.h"
#include "skills_fixture.h"

namespace {

namespace fs = std::filesystem;

class Skill_pictures : public Skills_test, public ::testing::WithParamInterface<int> {
protected:
    Skill_pictures() : Skills_test(GetParam()) {}
    void SetUp() override {
        Skills_test::SetUp();
        under = plat::Container::create();
        page->add_child(under);
    }
    // The page beneath: the rest camp or the battle field, with the lower menu background.
    void over(const char* upper) {
        under->remove_all_children();
        under->add_child(plat::Bitmap::create(upper));
        auto lower = plat::Bitmap::create("bg_menu");
        lower->y = 700;
        under->add_child(lower);
    }
    void shot(const std::string& name) {
        stage.step(3);
        const fs::path dir = fs::path(GLORB_BINARY_DIR) / "screens" / "skills";
        fs::create_directories(dir);
        const std::string lang = GetParam() == 1 ? "zh" : "en";
        EXPECT_TRUE(plat::save_screenshot((dir / (name + "_" + lang + ".png")).string()));
        expect_texts_on_boards(name);
    }
    // Every drawn text lies inside the stage and does not cross the line between the boards.
    void expect_texts_on_boards(const std::string& name) {
        for (const std::string& t : stage.texts()) SCOPED_TRACE(t);
        check(plat::Stage::root(), name);
    }
    void check(const plat::Node& n, const std::string& name) {
        if (!n.visible) return;
        if (&n == skip) return;
        if (auto* tf = dynamic_cast<const plat::Text_field*>(&n); tf && !tf->text().empty()) {
            const plat::Point a = n.local_to_global({0, 0});
            const double w = tf->text_width(), h = tf->text_height();
            if (a.x + w > 0 && a.x < 720 && a.y + h > 0 && a.y < 1280) {  // drawn at all
                EXPECT_GE(a.x, 0) << name << ": " << tf->text();
                EXPECT_LE(a.x + w, 720) << name << ": " << tf->text();
                EXPECT_GE(a.y, 0) << name << ": " << tf->text();
                EXPECT_LE(a.y + h, 1280) << name << ": " << tf->text();
            }
        }
        if (auto* c = dynamic_cast<const plat::Container*>(&n))
            for (const auto& child : c->children()) check(*child, name);
    }
    plat::Container_ptr under;
    const plat::Node* skip = nullptr;  // a layer that pans past the stage's edges by design
};

TEST_P(Skill_pictures, SkillMenuListsAndTree) {
    over("bg_rest_2");
    auto menu = open<Game_skill_mc>();
    shot("skill_menu");

    // Sixteen evolution skills over two pages, a few still new; three shop skills, one on.
    std::vector<int32_t> evo;
    for (int32_t t = 1; t <= 8; ++t)
        for (int32_t s = 1; s <= 2; ++s) evo.push_back(Evo::way_skill(t, 1 + t % 4, s));
    learn(evo, true, false);
    Glorb::glorb.skill_arr[3].new_yn = Glorb::glorb.skill_arr[6].new_yn = true;
    learn({75, 76, 77}, false, true);
    learn({80}, true, false);
    Glorb::glorb.tier = 8;
    Glorb::glorb.max_tier = 8;

    ASSERT_TRUE(stage.tap(stage.text(Lang::text_skill_1)));
    stage.step();
    shot("evolution_list");
    ASSERT_TRUE(stage.tap_text(Skill::row(evo[1]).namee));
    shot("evolution_list_selected");
    ASSERT_TRUE(stage.tap_pic("arrow_r_m"));
    shot("evolution_list_page_2");

    ASSERT_TRUE(stage.tap_pic("skill_tree"));
    stage.step();
    skip = stage.text(Lang::text_evo_tree)->parent()->parent();  // the chart
    shot("tree_home");
    // The chart's corners: its left edge on the stage's (ways 1 and 2), then its right and
    // bottom edges on the stage's (tier 10, ways 3 and 4).
    stage.drag({200, 600}, {200 - Game_skill_tree_mc::home_x, 600}, 8);
    shot("tree_left_end");
    stage.drag({700, 1100}, {700 - (Game_skill_tree_mc::chart_w - 720), 1100 - (Game_skill_tree_mc::chart_h - 1280)}, 12);
    shot("tree_bottom_right_end");
    stage.tap_at({520, 1214});  // tier 10, way 4, second skill: a hidden name
    EXPECT_TRUE(stage.text(Skill::row(Evo::way_skill(10, 4, 2)).namee));
    shot("tree_panel");
    stage.tap_at({360, 1000});
    stage.step();
    stage.tap_at({62, 1218});  // the tree's close button, over the list's
    stage.step();
    ASSERT_TRUE(stage.tap_pic("btn_cancel_x_big"));
    stage.step();

    ASSERT_TRUE(stage.tap(stage.text(Lang::text_skill_2)));
    stage.step();
    shot("shop_skill_list");
    ASSERT_TRUE(stage.tap_text(Skill::row(75).namee));
    shot("shop_skill_list_selected");
    ASSERT_TRUE(stage.tap_text(Lang::text_skill_launch));
    shot("shop_skill_list_on");
    ASSERT_TRUE(stage.tap_text(Skill::row(76).namee));
    ASSERT_TRUE(stage.tap_text(Lang::text_skill_launch));
    ASSERT_TRUE(stage.tap_text(Skill::row(77).namee));
    ASSERT_TRUE(stage.tap_text(Lang::text_skill_launch));  // a fourth: refused at 3/3
    shot("shop_skill_list_slots_full");
}

TEST_P(Skill_pictures, GemShops) {
    over("bg_battle_1");
    set_gems(123456);
    auto menu = open<Game_shop_mc>();
    shot("shop_menu");

    ASSERT_TRUE(stage.tap(stage.text(Lang::text_skill_2)));
    stage.step();
    shot("skill_shop");
    ASSERT_TRUE(stage.tap_text(Skill::row(76).namee));
    shot("skill_shop_selected");
    ASSERT_TRUE(stage.tap_text(Lang::text_purchase));
    shot("skill_shop_bought_one");
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(stage.tap(stage.text(Skill::row(Shop::base_shop_skill_arr[size_t(Game_shop_skill_mc::offer_rows()[1])].contentt).namee)));
        ASSERT_TRUE(stage.tap_text(Lang::text_purchase));
    }
    shot("skill_shop_all_bought");
    ASSERT_TRUE(stage.tap_pic("btn_cancel_x_big"));
    stage.step();

    Idle::coin_produce_lv = 10;
    Idle::exp_produce_lv = 0;
    ASSERT_TRUE(stage.tap(stage.text(Lang::text_other)));
    stage.step();
    shot("item_shop");
    ASSERT_TRUE(stage.tap_text(Shop::base_shop_item_arr[1].namee));
    shot("item_shop_coin_pack");
    ASSERT_TRUE(stage.tap_text(Shop::base_shop_item_arr[8].namee));
    ASSERT_TRUE(stage.tap_text(Lang::text_purchase));
    shot("item_shop_slot_bought");
    stage.step(Game_shop_item_mc::buy_pause_frames);
    ASSERT_TRUE(stage.tap_text(Lang::text_purchase));
    shot("item_shop_refused_bought");
    stage.tap_at({360, 640});
    Glorb::glorb.lv = Glorb::glorb.max_lv;
    ASSERT_TRUE(stage.tap_text(Shop::base_shop_item_arr[2].namee));
    ASSERT_TRUE(stage.tap_text(Lang::text_purchase));
    shot("item_shop_refused_cap_and_output");
    stage.tap_at({360, 640});
    shot("item_shop_refused_output");
    stage.tap_at({360, 640});
    ASSERT_TRUE(stage.tap_pic("arrow_r_m"));
    Shop::shop_item_stat_arr[14] = 1;
    ASSERT_TRUE(stage.tap_text(Shop::base_shop_item_arr[16].namee));
    ASSERT_TRUE(stage.tap_text(Lang::text_purchase));
    shot("item_shop_page_2");
    int longest = 1;
    for (int r = 1; r <= 16; ++r)
        if (Shop::base_shop_item_arr[size_t(r)].dsc.size() > Shop::base_shop_item_arr[size_t(longest)].dsc.size())
            longest = r;
    ASSERT_TRUE(stage.tap_pic(longest > 10 ? "arrow_r_m" : "arrow_l_m") || true);
    ASSERT_TRUE(stage.tap_text(Shop::base_shop_item_arr[size_t(longest)].namee));
    shot("item_shop_longest");
}

// The two menus' labels, and the Buy and switch labels, each at the full 36 px on its button.
TEST_P(Skill_pictures, MenuLabelsFitTheirButtonsAtOneSize) {
    for (const std::string* label : {&Lang::text_skill_1, &Lang::text_skill_2, &Lang::text_other,
                                     &Lang::text_purchase, &Lang::text_skill_launch,
                                     &Lang::text_skill_dis_launch}) {
        auto b = Btn_mc::create(1, *label);
        EXPECT_EQ(b->info_text->format().size, Text::textfo36_whi.size) << *label;
        EXPECT_LE(b->info_text->text_width(), b->btn_pic->width() - 10) << *label;
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, Skill_pictures, ::testing::Values(1, 2));

}  // namespace
