// The ladder around the fight: bosses, the payouts of a victory, the penalty of a defeat, the
// forms a best level opens, one flush for each, and the first-defeat scene.
#include <memory>

#include "core/data.h"
#include "core/main.h"
#include "core/num.h"
#include "game/battle_outcome.h"
#include "model/buff.h"
#include "model/eq.h"
#include "model/game_run_flags.h"
#include "model/shop.h"
#include "ui/game_run_popups.h"
#include "tests/battle/battle_fixture.h"

namespace {

// Counts every entry of the three stone lists, including any that hold no dropped stone, so the
// tests only compare a count taken before with one taken after.
size_t stones() { return Eq::eq_1_arr.size() + Eq::eq_2_arr.size() + Eq::eq_3_arr.size(); }

}  // namespace

class Outcome_test : public Fight_test {
protected:
    // The log is cleared last, so that writes made while setting the level are not counted as
    // writes of the fight.
    void SetUp() override {
        Fight_test::SetUp();
        Glorb::set_lv(10);
        test_support::slot(0).clear_log();
    }
    // The hook and the player are globals that outlive the test. A hook lambda captures locals of
    // the test body by reference, so it must go before another test could call it.
    void TearDown() override {
        Game_run_popups::Msg_many.reset();
        battle::start_tutorial_scene = nullptr;
        Fight_test::TearDown();
    }
    static void at_level(int32_t lv, int32_t lose_lv) {
        Enemy::set_enemy_lv(lv);
        Enemy::enemy_lose_lv = lose_lv;
    }
};

TEST_F(Outcome_test, EveryFiftiethLevelIsABossWithTheFiguresOfItsLevelTimesOnePointOne) {
    struct Case {
        int32_t lv;
        bool boss;
    } cases[] = {{1, false}, {2, false}, {49, false}, {50, true}, {99, false}, {100, true},
                 {150, true}};
    // The flag is raised and the level set anew for each case, so the cleared poison flag is the
    // work of set_new_enemy_data and not left from the case before.
    for (const Case& c : cases) {
        Enemy::set_enemy_lv(c.lv);
        f.enemy_poision_yn = true;
        EXPECT_EQ(battle::set_new_enemy_data(f), c.boss) << c.lv;
        // The kind is drawn inside the call, so the expected figures can only be looked up
        // afterwards.
        const Enemy::Figures want = Enemy::figures_at(Enemy::enemy_idd, c.lv);
        EXPECT_EQ(Enemy::enemy_max_hp, want.max_hp);
        EXPECT_EQ(Enemy::enemy_hp, want.max_hp);
        EXPECT_EQ(Enemy::enemy_atk, want.atk);
        EXPECT_FALSE(f.enemy_poision_yn);
    }
    // Growth is 5 % of the base for each level above the first: 900 + 900 x 0.05 x 1 = 945. At
    // level 50 it gives 3105, and the boss factor lifts that to 3415.5, rounded to 3416.
    EXPECT_EQ(Enemy::figures_at(1, 2).max_hp, 945);
    EXPECT_EQ(Enemy::figures_at(1, 50).max_hp, core::round_half_up((900 + 900 * 0.05 * 49) * 1.1));
    // 34 entries let the kinds 1 to 33 serve as indexes; entry 0 stays unused.
    std::vector<int> seen(34, 0);
    for (int i = 0; i < 2000; ++i) {
        battle::set_new_enemy_data(f);
        // These are assertions that stop the test, because the kind is used as an index right
        // after them.
        ASSERT_GE(Enemy::enemy_idd, 1);
        ASSERT_LE(Enemy::enemy_idd, 33);
        seen[size_t(Enemy::enemy_idd)]++;
    }
    for (int k = 1; k <= 33; ++k) EXPECT_GT(seen[size_t(k)], 0) << "kind " << k;
}

// The base pay is 100 exp and 10 coins per enemy level. Percentages from different sources are
// added before they apply: in "bonuses", 50 + 40 gives 1000 x 1.9 = 1900 exp, and 40 + 20 gives
// 100 x 1.6 = 160 coins. An enemy below the defeat level still pays exp and coins, but no stones
// and no boss ap.
TEST_F(Outcome_test, AVictoryPaysByLevelDefeatLevelBonusesAndCap) {
    struct Case {
        const char* what;
        int32_t lv, lose_lv, hero_lv;
        int32_t buff, shop_exp, eq_exp, shop_coin, eq_coin;
        double exp, coins;
        int32_t ap;
        size_t drops;
    } cases[] = {
        {"plain", 10, 1, 10, 0, 0, 0, 0, 0, 1000, 100, 0, 1},
        {"bonuses", 10, 1, 10, 50, 40, 0, 40, 20, 1900, 160, 0, 1},
        {"stone exp", 10, 1, 10, 0, 0, 20, 0, 0, 1200, 100, 0, 1},
        {"at the cap", 10, 1, 40, 0, 0, 0, 0, 0, 0, 100, 0, 1},
        {"below the defeat level", 59, 60, 10, 0, 0, 0, 0, 0, 5900, 590, 0, 0},
        {"at the defeat level", 60, 60, 10, 0, 0, 0, 0, 0, 6000, 600, 0, 1},
        {"boss", 50, 1, 10, 0, 0, 0, 0, 0, 5000, 500, 20, 10},
        {"boss below the defeat level", 50, 60, 10, 0, 0, 0, 0, 0, 5000, 500, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Exp, buffs, shop bonuses and the flush count are global and would add up from case to
        // case.
        test_support::reset_world(0);
        Glorb::set_lv(c.hero_lv);
        at_level(c.lv, c.lose_lv);
        Buff::add_buff_ad_exp(c.buff);
        Shop::battle_exp_bonus = c.shop_exp;
        Shop::battle_coin_bonus = c.shop_coin;
        // The fight belongs to the fixture and not to the world, so its totals are cleared by
        // hand.
        f.t = {};
        f.t.eq_exp_bonus = c.eq_exp;
        f.t.eq_coin_bonus = c.eq_coin;
        const size_t stones_before = stones();
        const int32_t ap_before = Glorb::glorb.ap;
        const double coins_before = Shop::coin_num;

        const battle::Win w = battle::battle_win_1(f);
        // Compared with the level of the case, because the victory has already moved
        // Enemy::enemy_lv on by one.
        EXPECT_EQ(w.boss_yn, c.lv % 50 == 0);
        EXPECT_DOUBLE_EQ(w.exp, c.exp);
        EXPECT_DOUBLE_EQ(Glorb::glorb.expp, c.exp);  // too little for a level at 10
        EXPECT_DOUBLE_EQ(Shop::coin_num - coins_before, c.coins);
        EXPECT_EQ(Glorb::glorb.ap - ap_before, c.ap);
        EXPECT_EQ(w.drops.size(), c.drops);
        EXPECT_EQ(stones() - stones_before, c.drops);
        for (const battle::Drop& d : w.drops) {
            EXPECT_GE(d.kind, 1);
            EXPECT_LE(d.kind, 3);
            EXPECT_GE(d.pic, 1);
            EXPECT_LE(d.pic, 3);
        }
        EXPECT_EQ(Enemy::enemy_lv, c.lv + 1);
        EXPECT_TRUE(Game_run_flags::coin_change_yn && Game_run_flags::abi_text_change_yn);
        EXPECT_EQ(test_support::slot(0).flushes, 1);
    }
}

TEST_F(Outcome_test, AVictoryWritesTheFightKeysAndTheListsItDroppedIntoWithOneFlush) {
    at_level(10, 1);
    battle::battle_win_1(f);
    auto& s = test_support::slot(0);
    EXPECT_EQ(s.flushes, 1);
    for (const char* key : {"glorb", "coin_num", "enemy_lv", "enemy_max_lv", "enemy_lose_lv"})
        EXPECT_TRUE(s.wrote(key)) << key;
    // The three yes/no answers are added as numbers: one stone dropped, so exactly one list may
    // have been written.
    int lists = s.wrote("eq_1") + s.wrote("eq_2") + s.wrote("eq_3");
    EXPECT_EQ(lists, 1);

    s.clear_log();
    at_level(100, 1);  // a boss: all three lists after the tenth stone
    battle::battle_win_1(f);
    EXPECT_EQ(s.flushes, 1);
    EXPECT_TRUE(s.wrote("eq_1") && s.wrote("eq_2") && s.wrote("eq_3"));
}

TEST_F(Outcome_test, AVictoryResetsTheBarsCountersReviveAndEnemyKind) {
    at_level(10, 1);
    // A kind other than 0, so that the 0 expected below can only come from the victory. The next
    // kind is drawn separately by set_new_enemy_data.
    Enemy::set_enemy(5, 10);
    f.time_1_counter = f.time_2_counter = f.time_3_counter = 9;
    f.skill_revive_times = 1;
    // A value far above a full bar of 18, which a freshly drawn bar cannot reach.
    Glorb::glorb_action_bar = 100;
    battle::battle_win_1(f);
    EXPECT_EQ(Enemy::enemy_idd, 0);
    EXPECT_EQ(f.time_1_counter + f.time_2_counter + f.time_3_counter + f.skill_revive_times, 0);
    EXPECT_LE(Glorb::glorb_action_bar, 18);
}

// The defeat level becomes the higher of its old value and the lost level, and the enemy level
// becomes the lost level minus 10, at least 1. So 7 gives 1 and 7, while 40 with a defeat level of
// 60 gives 30 and leaves 60.
TEST_F(Outcome_test, ADefeatRaisesTheDefeatLevelAndDropsTenLevelsNotBelowOne) {
    struct Case {
        int32_t lv, lose_before, lv_after, lose_after;
    } cases[] = {{7, 1, 1, 7}, {15, 1, 5, 15}, {60, 1, 50, 60}, {40, 60, 30, 60}, {1, 1, 1, 1}};
    for (const Case& c : cases) {
        test_support::slot(0).clear_log();
        at_level(c.lv, c.lose_before);
        const double coins = Shop::coin_num;
        const size_t before = stones();
        battle::battle_lose_1(f);
        EXPECT_EQ(Enemy::enemy_lv, c.lv_after) << c.lv;
        EXPECT_EQ(Enemy::enemy_lose_lv, c.lose_after) << c.lv;
        EXPECT_EQ(Shop::coin_num, coins);
        EXPECT_EQ(stones(), before);
        EXPECT_EQ(test_support::slot(0).flushes, 1);
        // The key is expected even where the value stays the same, as for 40 with 60.
        EXPECT_TRUE(test_support::slot(0).wrote("enemy_lose_lv"));
    }
}

TEST_F(Outcome_test, ANewBestOpensEveryFormItsHundredsHavePassed) {
    // Reads the flags from index 1, so the result lists form numbers directly.
    auto open = [] {
        std::vector<int> out;
        for (int n = 1; n <= 15; ++n)
            if (Glorb::glorb_type_open_yn_arr[size_t(n)]) out.push_back(n);
        return out;
    };
    // Form n belongs to level (n - 1) x 100. A best of 99 lies just short of form 2, and the win
    // at 100 passes it.
    Enemy::set_enemy_max_lv(99);
    at_level(100, 1);
    EXPECT_EQ(battle::battle_win_1(f).forms_opened, (std::vector<int32_t>{2}));
    EXPECT_TRUE(test_support::slot(0).wrote("glorb_type_open_yn_arr"));
    at_level(100, 1);  // the best is not exceeded: nothing
    EXPECT_TRUE(battle::battle_win_1(f).forms_opened.empty());
    EXPECT_EQ(open(), (std::vector<int>{1, 2}));

    // A best level lost by a migration: forms 3 and 4 were never opened at 200 and 300.
    Enemy::set_enemy_max_lv(250);
    // Form 3 belongs to 200, which the best of 250 had already passed. It opens all the same, so
    // the flags decide and not only the hundreds crossed by this win.
    at_level(351, 1);
    EXPECT_EQ(battle::battle_win_1(f).forms_opened, (std::vector<int32_t>{3, 4}));
    // Forms 1 to 4 are open by now, which leaves 5 to 15, eleven in all, although 5000 would reach
    // far beyond form 15.
    EXPECT_EQ(battle::open_forms_up_to(5000).size(), 11u);  // up to form 15, no further
    EXPECT_EQ(open().size(), 15u);
}

TEST_F(Outcome_test, TheFirstDefeatSceneHoldsTheBattleOnlyWhileItIsRequestedOrPlaying) {
    auto player = Message_many::create();
    Game_run_popups::Msg_many = player;
    int started = 0;
    // Plays the part of the scene player: it accepts scene 17 and reports it as requested with
    // msg_on 1. The test then moves msg_on on by hand, to 2 while playing and 3 once over.
    battle::start_tutorial_scene = [&](int n) {
        EXPECT_EQ(n, 17);
        ++started;
        player->msg_on = 1;
        return true;
    };
    ASSERT_TRUE(battle::start_first_defeat_scene(f));
    // Starting the scene takes two locks, the battle pause and the message lock.
    EXPECT_TRUE(Game_run_flags::battle_pause_yn && Main::msg_on);
    player->msg_on = 2;
    EXPECT_TRUE(battle::first_defeat_scene_waits(f));
    EXPECT_TRUE(Game_run_flags::battle_pause_yn);
    // The scene ends: the player marks it seen, clears its lock and the pause.
    Main::new_event_arr[17] = 1;
    Main::msg_on = false;
    Game_run_flags::battle_pause_yn = false;
    player->msg_on = 3;
    EXPECT_FALSE(battle::first_defeat_scene_waits(f));
    EXPECT_FALSE(battle::start_first_defeat_scene(f));  // seen: later defeats show nothing
    EXPECT_EQ(started, 1);
}

TEST_F(Outcome_test, TheFirstDefeatSceneNeverHoldsTheBattleForEver) {
    struct Case {
        const char* what;
        int32_t seen;
        bool other_scene;
        bool player;
        bool hook_says;
        bool shows;
        bool started;
    } cases[] = {
        {"already seen", 1, false, true, true, true, false},
        {"another scene showing", 0, true, true, true, true, false},
        {"the player refuses", 0, false, true, false, false, false},
        {"asked but never shown", 0, false, true, true, false, true},
        {"no player", 0, false, false, true, false, true},
    };
    // The first two rows use a hook that would gladly show the scene, so the refusal has to come
    // from the check before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new fight for each case, so nothing that one case noted about its scene reaches the
        // next.
        battle::Fight fight;
        auto player = Message_many::create();
        Game_run_popups::Msg_many = c.player ? player : nullptr;
        Main::new_event_arr[17] = c.seen;
        Main::msg_on = c.other_scene;
        Game_run_flags::battle_pause_yn = false;
        battle::start_tutorial_scene = [&](int) {
            if (c.shows) player->msg_on = 1;
            return c.hook_says;
        };
        EXPECT_EQ(battle::start_first_defeat_scene(fight), c.started);
        // The answer is left open here, since the player may need a frame to show the scene. By
        // the second call the battle must be free.
        battle::first_defeat_scene_waits(fight);  // the next frame
        EXPECT_FALSE(battle::first_defeat_scene_waits(fight));
        EXPECT_FALSE(Game_run_flags::battle_pause_yn);
        // The lock of another scene has to survive, so it may not simply be set to false.
        EXPECT_EQ(Main::msg_on, c.other_scene);  // a lock taken for nothing is given back
    }
    // The seen mark and the message lock are cleared as well, so that only the absent hook can be
    // the reason for the refusal.
    battle::start_tutorial_scene = nullptr;  // no scene player at all: nothing starts
    Main::msg_on = false;
    Main::new_event_arr[17] = 0;
    EXPECT_FALSE(battle::start_first_defeat_scene(f));
    EXPECT_FALSE(Game_run_flags::battle_pause_yn || Main::msg_on);
}
