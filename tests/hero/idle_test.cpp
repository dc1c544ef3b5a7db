// The idle-income screen: the store lines, the four upgrades with their values, costs and caps,
// the two collects, and a failed check that stops its action but leaves the screen usable.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/data.h"
#include "core/verify.h"
#include "hero/game_idle_mc.h"
#include "hero_fixture.h"
#include "model/game_run_flags.h"
#include "model/glorb.h"
#include "model/idle.h"
#include "model/shop.h"
#include "tests/support/world.h"

namespace {

using Strings = std::vector<std::string>;

// Writes a guarded value together with its check. The screen's actions compare the two, so a test
// that set only the value would look like a damaged save and the action would stop.
void hold(int32_t& v, int32_t& check, int32_t value) {
    v = value;
    check = core::verify_code(value);
}
// The overload for stores and coins. A reference to an int32_t cannot bind to double&, so the
// field's own type picks the overload, even when the value passed is a whole number such as 200.
void hold(double& v, double& check, double value) {
    v = value;
    check = core::verify_code(value);
}
void coins(double n) { hold(Shop::coin_num, Shop::coin_verify, n); }
// Gives both rates the same level and leaves the storage levels alone. At level 10 a rate is 50 x
// 10 x 10 = 5,000 an hour, and storage level 0 holds 120 minutes of it, which makes 10,000.
void rate_levels(int32_t lv) {
    hold(Idle::coin_produce_lv, Idle::coin_produce_lv_verify, lv);
    hold(Idle::exp_produce_lv, Idle::exp_produce_lv_verify, lv);
}

// Owns at most one idle screen at a time. The game state is static, so a test sets levels, stores
// and coins first, then opens the screen, then taps through the stage and reads the statics back.
class Idle_test : public Hero_screen_test {
protected:
    void SetUp() override {
        Hero_screen_test::SetUp();
        played();
    }
    void TearDown() override {
        // The screen has to go before the base class tears down: gtest destroys the fixture's
        // members only after TearDown, so it would otherwise outlive the world it was opened in.
        idle.reset();
        Hero_screen_test::TearDown();
    }
    Game_idle_mc& open_idle() {
        // Without this reset the assignment below would build the new screen while the old one
        // still existed, and a tap or text search could meet both.
        idle.reset();
        idle = open<Game_idle_mc>();
        return *idle;
    }
    // A cell, where a player taps it: on its name.
    bool tap_cell(int c) {
        // Indexed by upgrade number, 1 to 4, the same numbers that value_text, cost_of and the
        // grid's selection use. Entry 0 only fills the place.
        static const char* const names[] = {"", "Coin output", "Exp output", "Coin storage", "Exp storage"};
        return stage.tap_text(names[c]);
    }
    std::unique_ptr<Game_idle_mc> idle;
};

TEST_F(Idle_test, StoreAmountsShowTheRoundedHundredths) {
    const struct {
        double v;
        const char* text;
    } cases[] = {
        {12.05, "12.05"},  // 12.05 x 100 is 1204.999...: cut, it would read 12.04
        {1000.5, "1,000.50"},
        {0, "0.00"},
        {0.99, "0.99"},
        {2000.56, "2,000.56"},
        {0.29, "0.29"},
        {20666666.67, "20,666,666.67"},
    };
    // Rounding matters for 0.29 as well: times 100 it falls just under 29 in binary, and cutting
    // it would show 0.28.
    for (const auto& c : cases) EXPECT_EQ(Game_idle_mc::store_text(c.v), c.text) << c.v;
}

// The rows follow three formulas. A rate is 50 x lv², so level 199 gives 50 x 39,601 = 1,980,050.
// Storage is 120 + 10 x lv minutes, so level 50 gives 620. The cost of the next level is 50 x (lv
// + 1)², so storage level 50 gives 50 x 2,601 = 130,050.
TEST_F(Idle_test, ValuesAndCostsOfEachUpgrade) {
    const struct {
        int32_t u, lv;
        const char* value;
        double cost;
    } cases[] = {
        {1, 0, "0/hour", 50},
        {1, 1, "50/hour", 200},
        {2, 199, "1,980,050/hour", 2000000},
        {2, 200, "2,000,000/hour", 2020050},
        {3, 0, "120 min", 50},
        {4, 1, "130 min", 200},
        {4, 50, "620 min", 130050},
    };
    for (const auto& c : cases) {
        // Packs upgrade and level into one number for the failure message: upgrade 2 at level 199
        // reads 2199.
        SCOPED_TRACE(c.u * 1000 + c.lv);
        Idle::init_vars();
        // Maps the upgrade number to its level field; the null entry is there because the numbers
        // start at 1.
        int32_t* lv[] = {nullptr, &Idle::coin_produce_lv, &Idle::exp_produce_lv, &Idle::acc_coin_limit_lv,
                         &Idle::acc_exp_limit_lv};
        *lv[c.u] = c.lv;
        // value_text is handed the level, but cost_of takes only the upgrade and reads the current
        // level, so the static has to be written first.
        EXPECT_EQ(Game_idle_mc::value_text(c.u, c.lv), c.value);
        EXPECT_EQ(Game_idle_mc::cost_of(c.u), c.cost);
    }
    // The caps are 200 for a rate and 50 for a storage. cost_of itself does not stop there: the
    // rows at 200 and 50 still return a price.
    EXPECT_EQ(Game_idle_mc::max_level_of(1), 200);
    EXPECT_EQ(Game_idle_mc::max_level_of(4), 50);
}

TEST_F(Idle_test, TheInfoPanelOfACellAndTheHighlightThatMoves) {
    open_idle();
    EXPECT_FALSE(idle->show_info_yn);
    // Reads and drops the sounds so far, so that the next call returns only those of the tap.
    stage.effects();
    ASSERT_TRUE(tap_cell(1));
    EXPECT_EQ(stage.effects(), Strings{"sud_ok"});
    EXPECT_EQ(idle->point_item_order, 1);
    EXPECT_TRUE(stage.text("Now: Lv 0.  0/hour"));
    EXPECT_TRUE(stage.text("Next: Lv 1.  50/hour"));
    EXPECT_TRUE(stage.text("50")) << "the cost beside the coin";
    EXPECT_TRUE(stage.text("Level up"));
    EXPECT_EQ(idle->grid->selected(), 1);
    ASSERT_TRUE(tap_cell(3));
    EXPECT_EQ(idle->grid->selected(), 3);
    EXPECT_TRUE(stage.text("Now: Lv 0.  120 min"));
    EXPECT_TRUE(stage.text("Next: Lv 1.  130 min"));
    EXPECT_FALSE(stage.text("Now: Lv 0.  0/hour")) << "the panel replaced";
    ASSERT_TRUE(tap_cell(3));
    EXPECT_TRUE(idle->show_info_yn) << "tapping the selected cell again keeps it";
}

// The rows that succeed hold exactly the cost, 50, 50 x 200² = 2,000,000 and 50 x 5² = 1,250, so
// they also prove that an equal amount is enough and that the coins end at 0.
TEST_F(Idle_test, LevelUpSpendsTheCostOrIsRefused) {
    const struct {
        const char* name;
        int32_t u, lv;
        double coins;
        bool raised;
        Strings sounds;
    } cases[] = {
        {"50 coins for coin rate level 1", 1, 0, 50, true, {"sud_manyhappen"}},
        {"49 coins are too few", 1, 0, 49, false, {"sud_forbid"}},
        {"the last exp rate level", 2, 199, 2000000, true, {"sud_manyhappen"}},
        {"exp storage level 5", 4, 4, 1250, true, {"sud_manyhappen"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Idle::init_vars();
        int32_t* lv[] = {nullptr, &Idle::coin_produce_lv, &Idle::exp_produce_lv, &Idle::acc_coin_limit_lv,
                         &Idle::acc_exp_limit_lv};
        int32_t* check[] = {nullptr, &Idle::coin_produce_lv_verify, &Idle::exp_produce_lv_verify,
                            &Idle::acc_coin_limit_lv_verify, &Idle::acc_exp_limit_lv_verify};
        // Level and check are set together, since the level-up tests the pair and would stop on a
        // mismatch before it looked at the coins.
        hold(*lv[c.u], *check[c.u], c.lv);
        coins(c.coins);
        // Taken before the tap because cost_of follows the level: after a raise from 0 to 1 it
        // would return 200, not the 50 that was paid.
        const double cost = Game_idle_mc::cost_of(c.u);
        open_idle();
        ASSERT_TRUE(tap_cell(c.u));
        stage.effects();
        test_support::slot().clear_log();
        // Cleared here so that a true value afterwards can only come from this level-up.
        Game_run_flags::coin_change_yn = false;
        ASSERT_TRUE(stage.tap_text("Level up"));
        EXPECT_EQ(stage.effects(), c.sounds);
        EXPECT_EQ(*lv[c.u], c.raised ? c.lv + 1 : c.lv);
        EXPECT_EQ(Shop::coin_num, c.raised ? c.coins - cost : c.coins);
        EXPECT_EQ(Game_run_flags::coin_change_yn, c.raised);
        // The new level and the reduced coins go out in a single flush, so storage does not get
        // one without the other. A refusal flushes nothing.
        EXPECT_EQ(test_support::slot().flushes, c.raised ? 1 : 0);
        if (c.raised) {
            // The last branch stands for upgrade 4; the table has no row for upgrade 3, which
            // would need its own key here.
            EXPECT_TRUE(test_support::slot().wrote(c.u == 1 ? "coin_produce_lv" : c.u == 2 ? "exp_produce_lv" : "acc_exp_limit_lv"));
            EXPECT_TRUE(test_support::slot().wrote("coin_num"));
        }
        EXPECT_TRUE(idle->check_open_yn);
    }
    // At the maximum the panel shows "--" twice and no button.
    hold(Idle::exp_produce_lv, Idle::exp_produce_lv_verify, 200);
    // Opened again so that the panel is built from the level just set.
    open_idle();
    ASSERT_TRUE(tap_cell(2));
    EXPECT_TRUE(stage.text("Now: Lv 200.  2,000,000/hour"));
    EXPECT_FALSE(stage.text("Level up"));
    EXPECT_FALSE(idle->can_lv_up_yn);
    // Both fields are read directly, because a text search for "--" could not tell which of the
    // two it had found.
    EXPECT_EQ(idle->info_next->str, "--");
    EXPECT_EQ(idle->info_cost_none->str, "--");
}

// Only whole units leave a store: 2000.56 pays 2000 and keeps 0.56. Of 250 exp, level 1 takes 200
// and 50 stay as progress. At the level cap the whole part leaves the store without being paid, so
// 321.25 becomes 0.25 and the progress of 7 is untouched.
TEST_F(Idle_test, CollectsPayTheWholePartAndKeepTheFraction) {
    const struct {
        const char* name;
        bool coin;
        double store;
        int32_t lv, max_lv;
        double expp;
        double coins_after, store_after;
        int32_t lv_after;
        double expp_after;
    } cases[] = {
        {"2000.56 coins", true, 2000.56, 1, 40, 0, 3000, 0.56, 1, 0},
        {"0.99 coins pays nothing", true, 0.99, 1, 40, 0, 1000, 0.99, 1, 0},
        {"exp for one level", false, 250.5, 1, 40, 0, 1000, 0.5, 2, 50},
        {"exp for several levels, up to the cap", false, 100000, 1, 5, 0, 1000, 0, 5, 0},
        {"exp at the cap is lost", false, 321.25, 40, 40, 7, 1000, 0.25, 40, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Hero and idle state are static and would carry over from the row before.
        Glorb::init_vars();
        Idle::init_vars();
        rate_levels(10);  // stores of up to 10,000
        coins(1000);
        if (c.coin) hold(Idle::acc_coin, Idle::acc_coin_verify, c.store);
        else hold(Idle::acc_exp, Idle::acc_exp_verify, c.store);
        auto& g = Glorb::glorb;
        hold(g.lv, g.lv_verify, c.lv);
        hold(g.max_lv, g.max_lv_verify, c.max_lv);
        g.expp = c.expp;
        g.expp_verify = core::verify_code(c.expp);
        open_idle();
        stage.effects();
        test_support::slot().clear_log();
        ASSERT_TRUE(stage.tap(c.coin ? idle->btn_get_coin.get() : idle->btn_get_exp.get()));
        // The sound and the flush come even when nothing is paid, as in the row with 0.99.
        EXPECT_EQ(stage.effects(), Strings{"sud_manyhappen"});
        EXPECT_EQ(Shop::coin_num, c.coins_after);
        // What stays is the result of floating-point arithmetic, so it is compared within a few
        // units in the last place; the paid amounts are whole and compared exactly.
        EXPECT_DOUBLE_EQ(c.coin ? Idle::acc_coin : Idle::acc_exp, c.store_after);
        EXPECT_EQ(g.lv, c.lv_after);
        EXPECT_EQ(g.expp, c.expp_after);
        EXPECT_EQ(test_support::slot().flushes, 1);
        EXPECT_TRUE(test_support::slot().wrote(c.coin ? "coin_num" : "glorb"));
        EXPECT_TRUE(test_support::slot().wrote(c.coin ? "acc_coin" : "acc_exp"));
    }
}

// Opening fills the lines at once. After that a changed store stays unseen for 35 steps and
// appears on the 36th, so the lines are not redrawn on each step.
TEST_F(Idle_test, StoreLinesFollowTheStoresOnceASecond) {
    rate_levels(10);
    hold(Idle::acc_coin, Idle::acc_coin_verify, 12.05);
    open_idle();
    EXPECT_TRUE(stage.text("Coins: 12.05")) << testing::PrintToString(stage.texts());
    EXPECT_TRUE(stage.text("Exp: 0.00"));
    hold(Idle::acc_coin, Idle::acc_coin_verify, 1000.5);
    stage.step(35);
    EXPECT_TRUE(stage.text("Coins: 12.05"));
    stage.step();
    EXPECT_TRUE(stage.text("Coins: 1,000.50"));
}

// From the first frame on, the lines are as high as their text: none is clipped to a sliver.
TEST_F(Idle_test, StoreLinesShowWholeFromTheStart) {
    // The shortest and the longest text. 20,666,666.67 is a full store with both levels at their
    // cap: 2,000,000 an hour for 620 minutes.
    for (double store : {0.0, 20666666.67}) {
        hold(Idle::acc_coin, Idle::acc_coin_verify, store);
        open_idle();
        for (const auto* l : {idle->coin_store_label.get(), idle->exp_store_label.get()}) {
            EXPECT_GE(l->info_text->height(), l->info_text->text_height()) << l->str;
            // Both lines are measured against the left edge of the coin button.
            EXPECT_LE(l->x + l->width(), idle->btn_get_coin->x) << "clear of its Collect button";
        }
    }
}

// Each guarded action stops on a damaged check without a sound or a change, flags the save, and
// the screen still answers: the next tap, and the close X, work.
TEST_F(Idle_test, AFailedCheckStopsItsActionButTheScreenCanStillBeLeft) {
    // Each row damages only the check, never the value, so the amounts still look plausible and
    // nothing but the comparison can notice.
    const struct {
        const char* name;
        std::function<void()> damage;
        std::function<bool(Game_idle_mc&, test_support::Test_stage&)> act;
    } cases[] = {
        {"coin collect", [] { Idle::acc_coin_verify += 1; },
         [](Game_idle_mc& s, test_support::Test_stage& st) { return st.tap(s.btn_get_coin.get()); }},
        {"exp collect", [] { Idle::acc_exp_verify += 1; },
         [](Game_idle_mc& s, test_support::Test_stage& st) { return st.tap(s.btn_get_exp.get()); }},
        {"level-up", [] { Idle::coin_produce_lv_verify += 1; },
         [](Game_idle_mc& s, test_support::Test_stage& st) {
             return st.tap_text("Coin output") && st.tap_text("Level up");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A failed check sets this flag and it stays set, so the next row would pass on the old
        // value without this line.
        Data::black_yn = false;
        Idle::init_vars();
        rate_levels(10);
        coins(100000);
        hold(Idle::acc_coin, Idle::acc_coin_verify, 500.5);
        hold(Idle::acc_exp, Idle::acc_exp_verify, 100.5);
        open_idle();
        // Damaged only after the screen is open, so that the tapped action has to find it, not the
        // opening.
        c.damage();
        // Read just before the action, so the comparison below covers the action alone and not
        // what opening did to the stores.
        const double coin_store = Idle::acc_coin, exp_store = Idle::acc_exp;
        ASSERT_TRUE(c.act(*idle, stage));
        const auto played = stage.effects();
        // Only the success sound is ruled out: the level-up row also taps a cell, and that has a
        // sound of its own.
        EXPECT_TRUE(std::find(played.begin(), played.end(), "sud_manyhappen") == played.end());
        EXPECT_TRUE(Data::black_yn) << "the save flagged";
        EXPECT_EQ(Shop::coin_num, 100000);
        EXPECT_EQ(Glorb::glorb.expp, 0);
        EXPECT_EQ(Idle::coin_produce_lv, 10);
        EXPECT_EQ(Idle::acc_coin, coin_store);
        EXPECT_EQ(Idle::acc_exp, exp_store);
        EXPECT_TRUE(idle->check_open_yn);
        // Cell 4 is one whose level and check no row damages; at level 0 it shows 120 minutes.
        ASSERT_TRUE(tap_cell(4)) << "the screen still answers";
        EXPECT_TRUE(stage.text("Now: Lv 0.  120 min"));
        ASSERT_TRUE(stage.tap_pic("btn_cancel_x_big"));
        EXPECT_EQ(idle->fun_on, 2);
    }
}

TEST_F(Idle_test, TheFirstOpeningPlaysSceneEight) {
    // Marks scene 8 as not yet seen. This has to come after SetUp and before the screen opens.
    Main::new_event_arr[8] = 0;
    open_idle();
    stage.step();
    EXPECT_EQ(scene_playing(), 8);
    EXPECT_TRUE(Main::msg_on);
}

TEST_F(Idle_test, CloseChangesNothing) {
    rate_levels(10);
    hold(Idle::acc_coin, Idle::acc_coin_verify, 75.25);
    open_idle();
    // Cleared after opening, so the flush count belongs to the close alone.
    test_support::slot().clear_log();
    stage.effects();
    ASSERT_TRUE(stage.tap_pic("btn_cancel_x_big"));
    EXPECT_EQ(idle->fun_on, 2);
    EXPECT_EQ(stage.effects(), Strings{"sud_cancel"});
    EXPECT_EQ(test_support::slot().flushes, 0);
    // An exact comparison is fine here: 75.25 has an exact binary form and no arithmetic should
    // touch it.
    EXPECT_EQ(Idle::acc_coin, 75.25);
}

}  // namespace
