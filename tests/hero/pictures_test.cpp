// Pictures of every state of the evolution, form and rebirth screens in both languages, for a
// person to look at: saved beside the build in screens/hero/.
#include <gtest/gtest.h>

#include <string>

#include "core/lang.h"
#include "hero/game_evo_mc.h"
#include "hero/game_reborn_mc.h"
#include "hero/game_transform_mc.h"
#include "hero_screen_fixture.h"
#include "model/evo.h"
#include "model/skill.h"

namespace {

// Runs each test once per language. The number goes to the base constructor, so the language is
// chosen before any screen is opened. The tests fail only when a tap finds no target; what the
// pictures show is left to the eye.
class Hero_pictures : public hero_test::Hero_screen_test, public ::testing::WithParamInterface<int> {
protected:
    Hero_pictures() : Hero_screen_test(GetParam()) {}
    // The suffix keeps the second language from overwriting the pictures of the first.
    std::string shot(const std::string& name) const { return name + (GetParam() == 1 ? "_zh" : "_en"); }
};

TEST_P(Hero_pictures, EvolutionScreen) {
    auto evo = open<Game_evo_mc>();
    picture(shot("evo_choose"));
    // The label is looked up in the skill table, so the same line finds the cell in both
    // languages.
    ASSERT_TRUE(stage.tap_text(Skill::row(Evo::way_skill(1, 1, 1)).namee));
    stage.step(2);
    picture(shot("evo_skill_info"));
    ASSERT_TRUE(stage.tap(evo->grid->arrow_r.get()));
    ASSERT_TRUE(stage.tap_text(Skill::row(Evo::way_skill(1, 4, 2)).namee));
    stage.step(2);
    picture(shot("evo_page_2_skill_info"));
    // The old screen goes first, and the next one is then built from the tier set below.
    evo.reset();

    hold(hero().tier, hero().tier_verify, 10);
    evo = open<Game_evo_mc>();
    picture(shot("evo_tier_10"));
    evo.reset();

    hold(hero().tier, hero().tier_verify, 3);
    hold(hero().lv, hero().lv_verify, 59);
    evo = open<Game_evo_mc>();
    ASSERT_TRUE(stage.tap_text(Lang::text_evolve));
    stage.step(2);
    picture(shot("evo_lv_too_low"));
}

TEST_P(Hero_pictures, FormScreen) {
    // Only the open flag is set. The new flag starts out true, even for locked forms, so both
    // forms appear with their badge.
    Glorb::glorb_type_open_yn_arr[2] = true;
    Glorb::glorb_type_open_yn_arr[15] = true;
    auto form = open<Game_transform_mc>();
    picture(shot("form_page_1_new"));
    ASSERT_TRUE(stage.tap_pic("glorb_2"));
    stage.step(1);
    picture(shot("form_unlocked_chosen"));
    // Seven turns lead from page 1 to page 8, where form 15 is.
    for (int i = 0; i < 7; ++i) form->grid->turn(1);
    stage.step(1);
    picture(shot("form_page_8_new"));
    // Page 8 has no locked form to tap, only form 15 and an empty cell, so the test goes back to
    // page 7.
    form->grid->turn(-1);
    ASSERT_TRUE(stage.tap_pic("unknow_glorb"));
    stage.step(1);
    picture(shot("form_locked"));
}

TEST_P(Hero_pictures, RebirthScreen) {
    // 17 free points and 5,000 HP above the base, at 50 HP a point, make 117 points.
    hold(hero().ap, hero().ap_verify, 17);
    hold(hero().max_hp, hero().max_hp_verify, 8000);
    hold(hero().lv, hero().lv_verify, 40);
    auto reborn = open<Game_reborn_mc>();
    picture(shot("reborn"));
    stage.drag({360, 1000}, {360, 300}, 8);  // to the end of the description
    stage.step(2);
    picture(shot("reborn_end"));
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, Hero_pictures, ::testing::Values(1, 2));

}  // namespace
