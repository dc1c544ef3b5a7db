// The rebirth screen: the kept ability points and the cap by the rebirth table, what the hero,
// the battle levels and the stones keep, what is stored, and the close X that changes nothing.
#include "hero/game_reborn_mc.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/data.h"
#include "hero_screen_fixture.h"
#include "model/enemy.h"
#include "model/eq.h"
#include "model/shop.h"

namespace {

using hero_test::Hero_screen_test;

// Values are set on the hero first, then the screen is opened, then reborn() taps its button; the
// sounds and the storage log read afterwards belong to the rebirth alone.
class Reborn_test : public Hero_screen_test {
protected:
    void reborn(Game_reborn_mc& r) {
        stage.effects();
        slot().clear_log();
        ASSERT_TRUE(stage.tap(r.btn_reborn.get()));
    }
};

// One point is kept for every 20 earned. Earned points are the free ones plus (HP - 3000) / 50,
// (ATK - 300) / 5 and (DEF - 300) / 5, less those already reserved: 17 + 100 = 117 keeps 5, and 50
// - 10 = 40 keeps 2. Only a hero at the cap raises it by 20, up to 500, and only then does the
// rebirth count go up.
TEST_F(Reborn_test, KeptPointsAndCapFollowTheTable) {
    struct Case {
        const char* what;
        int32_t ap, max_hp, atk, def, reserved, lv, max_lv, reborn_times;
        int32_t share, want_max_lv, want_reborn_times;
    };
    const Case cases[] = {
        {"19 points: none kept", 19, 3000, 300, 300, 0, 20, 40, 0, 0, 40, 0},
        {"39 points, 30 on ATK: one kept", 9, 3000, 450, 300, 0, 39, 40, 0, 1, 40, 0},
        {"40 points on DEF at the cap of 40", 0, 3000, 300, 500, 0, 40, 40, 0, 2, 60, 1},
        // Level 40 of a first life, 3 points a level, 100 of them on HP.
        {"117 points at the cap", 17, 8000, 300, 300, 0, 40, 40, 0, 5, 60, 1},
        {"the kept points are not counted again", 50, 3000, 300, 300, 10, 500, 500, 5, 2, 500, 6},
        {"the last step of the cap", 0, 3000, 300, 300, 0, 480, 480, 4, 0, 500, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row needs a fresh hero. This ends the round that gtest or the previous row began,
        // and gtest's own TearDown closes the last one.
        TearDown();
        SetUp();
        hold(hero().ap, hero().ap_verify, c.ap);
        hold(hero().max_hp, hero().max_hp_verify, c.max_hp);
        hold(hero().atk, hero().atk_verify, c.atk);
        hold(hero().def, hero().def_verify, c.def);
        hold(hero().reserved_ap, hero().reserved_ap_verify, c.reserved);
        hold(hero().max_lv, hero().max_lv_verify, c.max_lv);
        hold(hero().lv, hero().lv_verify, c.lv);
        hero().reborn_times = c.reborn_times;
        auto r = open<Game_reborn_mc>();
        // The second text ends with the old reserve plus the new share, for example "(10 + 2)".
        // Comparing only this tail leaves the wording before it free.
        const std::string brackets =
            "(" + std::to_string(c.reserved) + " + " + std::to_string(c.share) + ")\n";
        const std::string p2 = r->text_box->info_text_2->text();
        EXPECT_EQ(p2.substr(p2.size() - brackets.size()), brackets);
        reborn(*r);
        EXPECT_EQ(stage.effects(), std::vector<std::string>{"sud_manyhappen"});
        EXPECT_EQ(r->fun_on, 2);
        EXPECT_EQ(hero().reserved_ap, c.reserved + c.share);
        // The whole reserve comes back as free points, while the three stats drop to their base
        // values.
        EXPECT_EQ(hero().ap, c.reserved + c.share);
        EXPECT_EQ(hero().max_lv, c.want_max_lv);
        EXPECT_EQ(hero().reborn_times, c.want_reborn_times);
        EXPECT_EQ(hero().lv, 1);
        EXPECT_EQ(hero().max_hp, 3000);
        EXPECT_EQ(hero().atk, 300);
        EXPECT_EQ(hero().def, 300);
        // Stays false only if the rebirth leaves no guarded value with a check that fails.
        EXPECT_FALSE(Data::black_yn);
    }
}

// Sets something in each group that a rebirth treats differently: level, exp, tier and shield go
// back, the highest tier, the form, the opened forms, the coins and the highest enemy level stay,
// and skills and stones are filtered.
TEST_F(Reborn_test, TheHeroStartsAgainWithWhatItBoughtOrMarked) {
    hold(hero().lv, hero().lv_verify, 33);
    hold(hero().tier, hero().tier_verify, 1);
    hero().max_tier = 6;
    hero().typee = 5;
    hold(hero().max_shield, hero().max_shield_verify, 40);
    hold(hero().shield, hero().shield_verify, 40);
    Glorb::set_exp(5000);
    learn(6, true);
    learn(79, false);  // bought, switched off
    learn(62, true);
    learn(78, true);   // bought, switched on
    Glorb::glorb_type_open_yn_arr[3] = true;
    Enemy::set_enemy_lv(230);
    Enemy::set_enemy_max_lv(260);
    Enemy::enemy_lose_lv = 240;
    const double coins = Shop::coin_num;
    // Stones: the ATK list keeps its second and third (the third worn), DEF keeps none though
    // one is worn, HP keeps its only, worn stone.
    for (int i = 0; i < 3; ++i) Eq::create_eq_1(20 + i);
    Eq::create_eq_2(5);
    Eq::create_eq_3(7);
    // Only marked stones survive. In the ATK list these are the second and third, with levels 21
    // and 22.
    Eq::eq_1_arr.edit(2).isekai_yn = Eq::eq_1_arr.edit(3).isekai_yn = true;
    // The lock is set to show that a kept stone takes its other properties along to its new place.
    Eq::eq_1_arr.edit(3).lock_yn = true;
    Eq::eq_3_arr.edit(1).isekai_yn = true;
    // The hero refers to a worn stone by its serial, not by its place in the list.
    hero().eq_1 = Eq::eq_1_arr[3].no;
    hero().eq_2 = Eq::eq_2_arr[1].no;
    hero().eq_3 = Eq::eq_3_arr[1].no;

    auto r = open<Game_reborn_mc>();
    reborn(*r);
    const c_glorb& g = hero();
    EXPECT_EQ(g.expp, 0);
    EXPECT_EQ(g.tier, 0);
    EXPECT_EQ(g.max_tier, 6);
    EXPECT_EQ(g.typee, 5);
    EXPECT_EQ(g.max_shield, 10);
    EXPECT_EQ(g.shield, 10);
    EXPECT_EQ(g.hp, 3000);
    // Entry 0 of the list is not a skill, so a size of 3 means two kept ones: 79 and 78, in the
    // order they were learned and with their switches unchanged. 6 and 62 are gone.
    ASSERT_EQ(g.skill_arr.size(), 3u);
    EXPECT_EQ(g.skill_arr[1].idd, 79);
    EXPECT_FALSE(g.skill_arr[1].active_yn);
    EXPECT_EQ(g.skill_arr[2].idd, 78);
    EXPECT_TRUE(g.skill_arr[2].active_yn);
    EXPECT_EQ(Enemy::enemy_lv, 1);
    EXPECT_EQ(Enemy::enemy_lose_lv, 1);
    EXPECT_EQ(Enemy::enemy_max_lv, 260);
    EXPECT_TRUE(Glorb::glorb_type_open_yn_arr[3]);
    EXPECT_EQ(Shop::coin_num, coins);

    ASSERT_EQ(Eq::eq_1_arr.size(), 3u);
    EXPECT_EQ(Eq::eq_1_arr[1].lv, 21);
    EXPECT_EQ(Eq::eq_1_arr[2].lv, 22);
    EXPECT_TRUE(Eq::eq_1_arr[2].lock_yn);
    // Serials are dealt out again from 1, so stone 3 becomes stone 2 and the hero's reference has
    // to move with it.
    EXPECT_EQ(Eq::eq_1_arr[1].no, 1);
    EXPECT_EQ(Eq::eq_1_arr[2].no, 2);
    EXPECT_EQ(Eq::eq_1_no, 2);
    EXPECT_EQ(g.eq_1, 2) << "the worn stone stays worn under its new serial";
    // Only the unused entry 0 is left, so the worn stone is gone and the hero's reference has to
    // be 0.
    EXPECT_EQ(Eq::eq_2_arr.size(), 1u);
    EXPECT_EQ(Eq::eq_2_no, 0);
    EXPECT_EQ(g.eq_2, 0);
    ASSERT_EQ(Eq::eq_3_arr.size(), 2u);
    EXPECT_EQ(g.eq_3, 1);
    EXPECT_EQ(Eq::eq_3_no, 1);

    // All of it on storage in one flush.
    for (const char* key : {"glorb", "eq_1", "eq_1_no", "eq_2", "eq_2_no", "eq_3", "eq_3_no",
                            "enemy_lv", "enemy_lose_lv"})
        EXPECT_TRUE(slot().wrote(key)) << key;
    EXPECT_EQ(slot().flushes, 1);
    // The stored hero must already hold the new serial: a save made before the renumbering would
    // contain 3.
    EXPECT_EQ(slot().get("glorb")->get("eq_1")->as_int(), 2);
    EXPECT_EQ(slot().get("enemy_lv")->as_int(), 1);
    EXPECT_FALSE(Data::black_yn);
}

// The hero is at the cap with 117 points, so a rebirth would visibly change the level, points, cap
// and enemy level checked below.
TEST_F(Reborn_test, TheCloseXChangesAndStoresNothing) {
    hold(hero().lv, hero().lv_verify, 40);
    hold(hero().ap, hero().ap_verify, 117);
    Enemy::set_enemy_lv(90);
    auto r = open<Game_reborn_mc>();
    slot().clear_log();
    stage.effects();
    ASSERT_TRUE(stage.tap(r->btn_x.get()));
    EXPECT_EQ(r->fun_on, 2);
    EXPECT_EQ(stage.effects(), std::vector<std::string>{"sud_cancel"});
    EXPECT_EQ(hero().lv, 40);
    EXPECT_EQ(hero().ap, 117);
    EXPECT_EQ(hero().max_lv, 40);
    EXPECT_EQ(Enemy::enemy_lv, 90);
    // Stricter than the flush count: nothing may even be written and left waiting.
    EXPECT_TRUE(slot().written.empty());
    EXPECT_EQ(slot().flushes, 0);
}

}  // namespace
