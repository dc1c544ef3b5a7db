/*
 * Checks the hero's current max HP, ATK, DEF and max shield as totals of base stats, summed
 * percent bonuses and a flat stone part. Each table row resets the hero, changes form, skills or
 * worn stones, recounts, then reads the four figures. The second test runs the three recount
 * functions one at a time to show that the getters work from stored sums, while base stats are
 * read at call time.
 */
#include <functional>

#include "hero_fixture.h"

namespace {

c_eq stone(int32_t kind, int32_t no, int32_t num, std::vector<int32_t> effects,
           std::vector<double> values) {
    c_eq e;
    e.idd = kind;
    e.no = no;
    e.num = num;
    e.effect_arr = std::move(effects);
    e.effect_num_arr = std::move(values);
    // Takes its length from the list moved in above, so that assignment has to come first: {0, 7,
    // 11} gives three levels of 1. The value list is left at whatever length the case passes,
    // which is how one row gets a stone with too few values.
    e.effect_lv_arr.assign(e.effect_arr.size(), 1);
    return e;
}

}  // namespace

TEST_F(Hero_test, CurrentStatsCombineBaseSumsAndFlatParts) {
    struct Case {
        const char* name;
        std::function<void()> setup;
        int32_t hp, atk, def, shield;
    };
    const Case cases[] = {
        {"new hero", [] {}, 3000, 300, 300, 300},
        {"form 5", [] { hero().typee = 5; }, 3000, 300, 300, 3300},
        {"skill 25", [] { learn(25, true); }, 3000, 300, 300, 3300},
        {"form 5 and skill 25", [] { hero().typee = 5; learn(25, true); }, 3000, 300, 300, 6300},
        {"atk 305, skill 58 rounds 335.5 up", [] { hold(hero().atk, hero().atk_verify, 305); learn(58, true); },
         3000, 336, 300, 300},
        {"skill 41", [] { learn(41, true); }, 3900, 330, 300, 300},
        {"skills 45 and 47 cancel", [] { learn(45, true); learn(47, true); }, 3000, 300, 300, 300},
        {"skill 49 lowers HP", [] { learn(49, true); }, 2400, 360, 300, 300},
        {"skill 44 lowers DEF", [] { learn(44, true); }, 3000, 330, 270, 300},
        {"inactive 80", [] { learn(80, false); }, 3000, 300, 300, 300},
        {"active 80", [] { learn(80, true); }, 3000, 600, 300, 300},
        {"skills 78 79 81 56", [] { learn(78, true); learn(79, true); learn(81, true); learn(56, true); },
         6000, 300, 600, 7800},
        {"skills 57 59", [] { learn(57, true); learn(59, true); }, 3300, 300, 330, 300},
        {"battle-only skill 6", [] { learn(6, true); learn(73, true); }, 3000, 300, 300, 300},
        {"HP stone lv 7 with effect 14 of 4",
         [] { Eq::eq_3_arr = {stone(3, 0, 10, {0}, {0}), stone(3, 1, 70, {0, 12, 14}, {0, 9, 4})};
              // Serial 1 wears the second entry: 3000 plus 4 percent is 3120, and the flat 70
              // makes 3190. Effect 12 with its 9 moves none of the four figures.
              hero().eq_3 = 1; },
         3190, 300, 300, 300},
        {"DEF stone with effects 7 and 11",
         [] { Eq::eq_2_arr = {stone(2, 0, 1, {0}, {0}), stone(2, 1, 7, {0, 7, 11}, {0, 25, 4})};
              // DEF is 300 plus 4 percent, 312, plus the flat 7. Effect 7 adds 25 percent of the
              // 3000 base HP to the shield, so 300 + 750 = 1050.
              hero().eq_2 = 1; },
         3000, 300, 319, 1050},
        {"ATK stone effect 5; other effects are the battle's",
         [] { Eq::eq_1_arr = {stone(1, 0, 1, {0}, {0}), stone(1, 1, 9, {0, 1, 5, 6}, {0, 50, 10, 3.5})};
              hero().eq_1 = 1; },
         3000, 339, 300, 300},
        {"percents raise the base only, not the flat part",
         [] { learn(80, true);
              // Skill 80 doubles 300 to 600 and the stone's 100 comes on top; doubling the flat
              // part as well would give 800.
              Eq::eq_1_arr = {stone(1, 0, 1, {0}, {0}), stone(1, 1, 100, {0}, {0})}; hero().eq_1 = 1; },
         3000, 700, 300, 300},
        {"shield is a share of base max HP",
         [] { learn(79, true); hold(hero().max_hp, hero().max_hp_verify, 4000); },
         8000, 300, 300, 400},
        {"unknown serial counts as no stone",
         [] { Eq::eq_1_arr = {stone(1, 0, 1, {0, 5}, {0, 20}), stone(1, 1, 50, {0, 5}, {0, 20})}; hero().eq_1 = 9; },
         3000, 300, 300, 300},
        {"first match wins",
         [] { Eq::eq_1_arr = {stone(1, 0, 1, {0}, {0}), stone(1, 2, 5, {0}, {0}), stone(1, 2, 50, {0}, {0})};
              hero().eq_1 = 2; },
         3000, 305, 300, 300},
        {"equipped serial but an empty list",
         [] { hero().eq_3 = 4; }, 3000, 300, 300, 300},
        {"damaged stone: short value list",
         [] { Eq::eq_3_arr = {stone(3, 0, 10, {0}, {0}), stone(3, 1, 20, {0, 14}, {0})}; hero().eq_3 = 1; },
         3020, 300, 300, 300},
    };
    for (const Case& c : cases) {
        // All rows share one test body, so the fixture is reset by hand; otherwise skills and
        // stones of earlier rows would add to later ones.
        SetUp();
        c.setup();
        recount();
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Glorb::get_current_max_hp(), c.hp);
        EXPECT_EQ(Glorb::get_current_atk(), c.atk);
        EXPECT_EQ(Glorb::get_current_def(), c.def);
        EXPECT_EQ(Glorb::get_current_max_shield(), c.shield);
    }
}

TEST_F(Hero_test, SumsChangeOnlyWhenRecounted) {
    Eq::eq_1_arr = {stone(1, 0, 1, {0}, {0}), stone(1, 1, 40, {0, 5}, {0, 10})};
    hero().eq_1 = 1;
    learn(80, false);
    hero().typee = 5;
    EXPECT_EQ(Glorb::get_current_atk(), 300);
    EXPECT_EQ(Glorb::get_current_max_shield(), 300);

    Glorb::re_count_abi_bonus_eq();
    EXPECT_EQ(Glorb::get_current_atk(), 370);
    hero().skill_arr[1].active_yn = true;
    EXPECT_EQ(Glorb::get_current_atk(), 370);
    Glorb::re_count_abi_bonus_skill();
    // Percents add up before they multiply: 300 x (1 + 0.10 + 1.00) = 630, plus the flat 40.
    // Multiplying them one after the other would give 700.
    EXPECT_EQ(Glorb::get_current_atk(), 670);
    Glorb::re_count_abi_bonus_glorb();
    EXPECT_EQ(Glorb::get_current_max_shield(), 3300);

    // Base stats are read live: spent points show without a recount.
    Glorb::add_atk(10);
    // The higher base goes through the same stored sums: 310 x 2.1 = 651, plus 40.
    EXPECT_EQ(Glorb::get_current_atk(), 691);

    // Unequipping clears the stone sums at the next recount.
    hero().eq_1 = 0;
    Glorb::re_count_abi_bonus_eq();
    EXPECT_EQ(Glorb::eq_atk_num, 0);
    EXPECT_EQ(Glorb::eq_atk_multi_bonus, 0);
}
