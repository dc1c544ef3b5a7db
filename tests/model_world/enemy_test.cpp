/*
 * Covers the enemy level counters, the table of enemy kinds and the figures worked out from kind
 * and level. Level, best level and HP each sit beside a check value that is tested before a
 * change, so a value written directly blocks the next change and raises black_yn. The table is
 * rebuilt from the language names by set_base_enemy, and figures_at scales one of its rows for a
 * level. set_enemy then stores the result as the current enemy.
 */
#include "fixture.h"

#include <climits>

#include "core/verify.h"

using Enemy_test = Model_test;

TEST_F(Enemy_test, NewGameLevelsAndTableOfThirtyThreeKinds) {
    EXPECT_EQ(Enemy::enemy_lv, 1);
    EXPECT_EQ(Enemy::enemy_max_lv, 1);
    EXPECT_EQ(Enemy::enemy_lose_lv, 1);
    EXPECT_TRUE(Enemy::verify_enemy_lv_yn());
    EXPECT_TRUE(Enemy::verify_enemy_max_lv_yn());
    ASSERT_EQ(Enemy::base_enemy_arr.size(), 34u);
    EXPECT_EQ(Enemy::base_enemy_arr[0].idd, 0);  // no row 0
    for (int k = 1; k <= 33; ++k) {
        EXPECT_EQ(Enemy::base_enemy_arr[k].idd, k);
        EXPECT_EQ(Enemy::base_enemy_arr[k].namee, "enemy " + std::to_string(k));
    }
}

TEST_F(Enemy_test, TableFigures) {
    struct Row {
        int kind;
        double hp, atk, def, spd;
    };
    const Row rows[] = {
        {1, 900, 110, 100, 110},  {2, 1000, 115, 100, 120}, {13, 900, 120, 90, 110},
        {20, 900, 125, 90, 95},   {23, 1200, 90, 90, 105},  {32, 1200, 120, 120, 105},
        {33, 900, 90, 90, 90},
    };
    for (const Row& r : rows) {
        const c_base_enemy& e = Enemy::base_enemy_arr[r.kind];
        EXPECT_EQ(e.hp, r.hp) << r.kind;
        EXPECT_EQ(e.atk, r.atk) << r.kind;
        EXPECT_EQ(e.def, r.def) << r.kind;
        EXPECT_EQ(e.spd, r.spd) << r.kind;
    }
    // The starting bounds lie outside the expected figures, so the first row replaces them. This
    // catches a stray value in rows that the sample above leaves out.
    double min_hp = 1e9, max_hp = 0, min_spd = 1e9, max_spd = 0;
    for (int k = 1; k <= 33; ++k) {
        const c_base_enemy& e = Enemy::base_enemy_arr[k];
        min_hp = std::min(min_hp, e.hp), max_hp = std::max(max_hp, e.hp);
        min_spd = std::min(min_spd, e.spd), max_spd = std::max(max_spd, e.spd);
    }
    EXPECT_EQ(min_hp, 900);
    EXPECT_EQ(max_hp, 1200);
    EXPECT_EQ(min_spd, 90);
    EXPECT_EQ(max_spd, 120);
}

TEST_F(Enemy_test, LevelChanges) {
    struct Case {
        int from, amount, to;
    };
    // Adding levels has a floor of 1 and stops at INT_MAX. 11 - 10 lands exactly on the floor, 5 -
    // 10 is lifted to it, and 12 - 10 is the first result left as it is.
    const Case cases[] = {
        {5, -10, 1}, {11, -10, 1}, {12, -10, 2}, {1, 1, 2}, {1, -1, 1}, {INT_MAX, 1, INT_MAX},
    };
    for (const Case& c : cases) {
        Enemy::init_vars();
        Enemy::set_enemy_lv(c.from);
        Enemy::add_enemy_lv(c.amount);
        EXPECT_EQ(Enemy::enemy_lv, c.to) << c.from << " + " << c.amount;
        EXPECT_TRUE(Enemy::verify_enemy_lv_yn());
    }
}

TEST_F(Enemy_test, SetLevelHasNoFloorAndLeavesBestLevel) {
    Enemy::set_enemy_max_lv(900);
    Enemy::set_enemy_lv(850);
    Enemy::set_enemy_lv(1);
    EXPECT_EQ(Enemy::enemy_lv, 1);
    EXPECT_EQ(Enemy::enemy_max_lv, 900);
    // Setting takes 0 as given, unlike adding, which would have stopped at 1.
    Enemy::set_enemy_lv(0);
    EXPECT_EQ(Enemy::enemy_lv, 0);
}

TEST_F(Enemy_test, DamagePastZeroLeavesNegativeHp) {
    Enemy::set_hp(500);
    Enemy::add_hp(-800);
    EXPECT_EQ(Enemy::enemy_hp, -300);
    EXPECT_TRUE(Enemy::verify_enemy_hp_yn());
    // Only 5 above the lowest int, so taking off 100 would overflow, which is undefined for signed
    // numbers.
    Enemy::set_hp(INT_MIN + 5);
    Enemy::add_hp(-100);  // saturates instead of wrapping to a huge HP
    EXPECT_EQ(Enemy::enemy_hp, INT_MIN);
}

TEST_F(Enemy_test, TamperedValueTripsAndChangesNothing) {
    struct Case {
        const char* what;
        // Pointers to the shared value and its check let one loop edit either kind of field
        // directly; the lambdas capture nothing, so they convert to plain function pointers.
        int32_t* value;
        int32_t* check;
        void (*op)();
    };
    const Case cases[] = {
        {"add_enemy_lv", &Enemy::enemy_lv, &Enemy::enemy_lv_verify, [] { Enemy::add_enemy_lv(1); }},
        {"set_enemy_lv", &Enemy::enemy_lv, &Enemy::enemy_lv_verify, [] { Enemy::set_enemy_lv(9); }},
        {"set_enemy_max_lv", &Enemy::enemy_max_lv, &Enemy::enemy_max_lv_verify,
         [] { Enemy::set_enemy_max_lv(9); }},
        {"add_hp", &Enemy::enemy_hp, &Enemy::enemy_hp_verify, [] { Enemy::add_hp(-5); }},
        {"set_hp", &Enemy::enemy_hp, &Enemy::enemy_hp_verify, [] { Enemy::set_hp(9); }},
        {"the next enemy's HP", &Enemy::enemy_hp, &Enemy::enemy_hp_verify,
         [] { Enemy::set_enemy(1, 5); }},
    };
    for (const Case& c : cases) {
        // Restores a matching value and check after the previous row left its pair broken.
        Enemy::init_vars();
        Data::black_yn = false;
        *c.value = 77;  // changed behind the check's back
        c.op();
        EXPECT_EQ(*c.value, 77) << c.what;
        // The check must also not have been recomputed for 77, since that would make the edited
        // value pass from then on. The set calls are held to this too, although they would
        // overwrite the value.
        EXPECT_NE(*c.check, core::verify_code(77)) << c.what;
        EXPECT_TRUE(Data::black_yn) << c.what;
    }
}

TEST_F(Enemy_test, LanguageSwitchRenamesRowsAndKeepsFigures) {
    // A copy, not a reference, because set_base_enemy rewrites the rows and a reference would
    // compare the new row with itself.
    const c_base_enemy before = Enemy::base_enemy_arr[23];
    Enemy::set_enemy_lv(40);
    for (int k = 1; k <= 33; ++k) Lang::text_enemy_name_arr[k] = "other " + std::to_string(k);
    Enemy::set_base_enemy();
    for (int k = 1; k <= 33; ++k)
        EXPECT_EQ(Enemy::base_enemy_arr[k].namee, "other " + std::to_string(k));
    EXPECT_EQ(Enemy::base_enemy_arr[23].hp, before.hp);
    EXPECT_EQ(Enemy::base_enemy_arr[23].atk, before.atk);
    EXPECT_EQ(Enemy::enemy_lv, 40);
}

TEST_F(Enemy_test, KindOutsideTableReadsFirstRow) {
    // The fallback is row 1 and not the empty row 0, so an unknown kind still gives an enemy with
    // real figures.
    for (int kind : {0, -3, 34, INT_MAX}) EXPECT_EQ(Enemy::base_enemy(kind).idd, 1) << kind;
    EXPECT_EQ(Enemy::base_enemy(33).idd, 33);
    // Names missing from a short language table come out empty rather than read past it.
    Lang::text_enemy_name_arr.assign(3, "x");
    // The three names left are entries 0 to 2, so kind 2 still finds one and kind 33 does not.
    Enemy::set_base_enemy();
    EXPECT_EQ(Enemy::base_enemy_arr[2].namee, "x");
    EXPECT_EQ(Enemy::base_enemy_arr[33].namee, "");
}

TEST_F(Enemy_test, FiguresGrowPerLevelAndBossesAreStronger) {
    struct Case {
        int kind, lv;
        int32_t hp, atk, def, spd;
    };
    // Kind 1 is 900 / 110 / 100 / 110 at level 1.
    const Case cases[] = {
        {1, 1, 900, 110, 100, 110},
        {1, 2, 945, 116, 105, 110},    // 115.5 rounds up
        {1, 49, 3060, 374, 340, 110},
        {1, 50, 3416, 418, 380, 121},  // boss: 3105 x 1.1 = 3415.5 rounds up
        {1, 51, 3150, 385, 350, 110},
        {1, 100, 5891, 721, 655, 121},
        {99, 2, 945, 116, 105, 110},   // a kind outside the table reads kind 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " level " << c.lv);
        // Each level above the first adds 5 percent of the base to HP, ATK and DEF, while speed
        // stays flat. Levels 50 and 100 multiply all four by 1.1 after the level growth is
        // rounded: ATK at level 50 is 110 x 3.45 = 379.5, rounded to 380, then 418. Rounding just
        // once at the end would give 417.
        Enemy::Figures f = Enemy::figures_at(c.kind, c.lv);
        EXPECT_EQ(f.max_hp, c.hp);
        EXPECT_EQ(f.hp, c.hp);
        EXPECT_EQ(f.atk, c.atk);
        EXPECT_EQ(f.def, c.def);
        EXPECT_EQ(f.spd, c.spd);
    }
    Enemy::set_enemy(1, 50);
    EXPECT_EQ(Enemy::enemy_idd, 1);
    // The stored enemy must agree with the level 50 row above, so set_enemy and figures_at can't
    // drift apart.
    EXPECT_EQ(Enemy::enemy_hp, 3416);
    EXPECT_TRUE(Enemy::verify_enemy_hp_yn());
}
