// The fight rules: order and timing of attacks, both sides' damage with its caps, crits,
// shield, poison, life steal, thorns, revive, berserk, and the totals from forms, stones, skills.
#include <cmath>
#include <limits>

#include "core/data.h"
#include "model/eq.h"
#include "model/skill.h"
#include "tests/battle/battle_fixture.h"

using battle::Attack;
using N = Recorded_view::Number;

// --- Attack order and timing --------------------------------------------------------------

TEST_F(Fight_test, BothBarsFullTheHeroAttacksFirstAndTheEnemyNextBeforeAnyBarGrows) {
    // An attack takes 18 off the hero's bar, so 19.5 leaves 1.5. Both bars are ready at once,
    // which forces the rules to choose an order.
    Glorb::glorb_action_bar = 19.5;
    Enemy::enemy_action_bar = 18;
    EXPECT_EQ(battle::fight_frame(f, view), Attack::hero);
    EXPECT_DOUBLE_EQ(Glorb::glorb_action_bar, 1.5);  // the excess is kept
    EXPECT_EQ(Enemy::enemy_action_bar, 18);          // no bar grows in a starting frame
    EXPECT_EQ(battle::fight_frame(f, view), Attack::enemy);
    EXPECT_EQ(Enemy::enemy_action_bar, 0);  // the enemy's bar always restarts from 0
    EXPECT_DOUBLE_EQ(Glorb::glorb_action_bar, 1.5);
    EXPECT_EQ(battle::fight_frame(f, view), Attack::none);
    // Without a speed bonus each bar grows by 1 in a frame that starts no attack.
    EXPECT_DOUBLE_EQ(Glorb::glorb_action_bar, 2.5);
    EXPECT_EQ(Enemy::enemy_action_bar, 1);
    EXPECT_EQ(f.time_3_counter, 3);  // the counters ran in the two starting frames too
    EXPECT_EQ(f.time_2_counter, 3);
    EXPECT_EQ(f.time_1_counter, 0);  // not poisoned: the poison counter stands
}

// The speed bonus is a percentage on the growth of 1 per frame: +50 gives 1.5 and 18 / 1.5 = 12
// frames, -50 gives 0.5 and 36 frames.
TEST_F(Fight_test, ActionSpeedSetsTheFramesToAFullHeroBar) {
    struct Case {
        int32_t acc;
        int frames;
    } cases[] = {{0, 18}, {50, 12}, {-50, 36}};
    for (const Case& c : cases) {
        f.t.eq_action_acc_bonus = c.acc;
        Glorb::glorb_action_bar = 0;
        Enemy::enemy_action_bar = -1000;  // keeps the enemy out of the way
        // Only frames before the attack are counted. The limit of 100 ends the loop if the bar
        // never fills.
        int frames = 0;
        while (battle::fight_frame(f, view) != Attack::hero && frames < 100) ++frames;
        EXPECT_EQ(frames, c.frames) << "acc " << c.acc;
    }
}

TEST_F(Fight_test, NewBarsAreDrawnFromOneToAFullBarAndTheCountersRestart) {
    EXPECT_EQ(battle::action_bar_full_value, 18);
    // Values other than 0, so that the zero sum after the draws proves a reset.
    f.time_1_counter = f.time_2_counter = f.time_3_counter = 7;
    f.skill_revive_times = 1;
    for (int i = 0; i < 200; ++i) {
        battle::new_bars_and_counters(f);
        EXPECT_GE(Glorb::glorb_action_bar, 1);
        EXPECT_LE(Glorb::glorb_action_bar, 18);
        EXPECT_GE(Enemy::enemy_action_bar, 1);
        EXPECT_LE(Enemy::enemy_action_bar, 18);
    }
    EXPECT_EQ(f.time_1_counter + f.time_2_counter + f.time_3_counter + f.skill_revive_times, 0);
}

TEST_F(Fight_test, PeriodicEffectsFireOnTheirCountedFrames) {
    // The arguments are max HP, HP, max shield, shield, ATK and DEF. With the percentages below,
    // one HP tick is 5 % of 1000 = 50, one shield tick 3 % of 200 = 6, and one poison tick 5 % of
    // 100000 = 5000.
    hero.init(1000, 500, 200, 200, 300, 300);  // shield full, HP half
    f.t.skill_shield_3_sec_bonus = 3;
    f.t.skill_hp_2_sec_bonus = 5;
    f.t.skill_poison_bonus = 5;
    f.enemy_poision_yn = true;
    enemy(100000, 1, 1);
    // Both bars start so low that no attack can begin within 108 frames and add numbers of its
    // own.
    Glorb::glorb_action_bar = -10000;
    Enemy::enemy_action_bar = -10000;
    // 108 is the first frame by which all three effects have fired, and two of them meet on it,
    // which also fixes their order.
    for (int i = 0; i < 108; ++i) battle::fight_frame(f, view);
    // poison at 36, 72, 108 after HP at 72 and the shield at 108, shown although it is full
    EXPECT_EQ(view.numbers, (std::vector<N>{{'e', "5000", 2}, {'h', "50", 1}, {'e', "5000", 2},
                                            {'h', "6", 4}, {'e', "5000", 2}}));
    EXPECT_EQ(hero.hp, 550);
    // The tick of 6 was shown, but the shield is held at its maximum.
    EXPECT_EQ(hero.shield, 200);
    EXPECT_EQ(Enemy::enemy_hp, 85000);
}

TEST_F(Fight_test, FormsTenAndFourteenDoubleTheirRegeneration) {
    hero.init(1000, 100, 200, 0, 300, 300);
    f.t.skill_shield_3_sec_bonus = 3;
    f.t.skill_hp_2_sec_bonus = 5;
    // Recounting the form replaces only the form's share of the totals, so the skill percentages
    // set above stay in force through both forms.
    battle::re_count_glorb_effect(f, 10);
    battle::hp_regen(f, view);
    battle::shield_regen(f, view);
    battle::re_count_glorb_effect(f, 14);
    battle::hp_regen(f, view);
    battle::shield_regen(f, view);
    EXPECT_EQ(view.numbers,
              (std::vector<N>{{'h', "100", 1}, {'h', "6", 4}, {'h', "50", 1}, {'h', "12", 4}}));
}

// --- The hero's hit -------------------------------------------------------------------------

TEST_F(Fight_test, ANewHeroKillsTheFirstEnemyWithOneHitOf900) {
    // Kind 1 at level 1. The hero's damage is ATK x ATK / DEF, here 300 x 300 / 100 = 900, which
    // takes the HP to exactly 0 and already counts as a fall.
    Enemy::set_enemy(1, 1);
    ASSERT_EQ(Enemy::enemy_hp, 900);
    ASSERT_EQ(Enemy::enemy_def, 100);
    // The last argument names the attacker: 1 is the hero, 2 the enemy.
    battle::judge_hit(f, view, 1);
    EXPECT_EQ(view.numbers, (std::vector<N>{{'e', "900", 0}}));
    EXPECT_EQ(Enemy::enemy_hp, 0);
    EXPECT_EQ(view.enemy_falls, 1);
}

TEST_F(Fight_test, HeroDamageKeepsBothCapsAndNeverMeetsAnInfinity) {
    struct Case {
        int32_t atk, def, multi;
        bool twice;
        int32_t thorn;  // a counter of this percent; 0: a plain hit
        std::string shown;
        int32_t taken;
    } cases[] = {
        {300, 100, 0, false, 0, "900", 900},
        {300, 100, 50, false, 0, "1350", 1350},
        {100000, 1, 0, false, 0, "99999999", 99999999},    // base cut to the cap
        {100000, 1, 100, false, 0, "99999999", 99999999},  // and the final hit cut again
        {100000, 1, 100, true, 0, "99999999 x 2", 199999998},
        {300, 0, 0, false, 0, "99999999", 99999999},  // DEF 0: the cap, no infinity
        {0, 0, 0, false, 0, "0", 0},                  // nothing over nothing: no damage
        {10, 3, 0, false, 0, "33", 33},               // 33.33 rounded
        {5, 2, 0, false, 0, "13", 13},                // 12.5 rounded half up
        {100000, 1, 0, false, 20, "20000000", 20000000},  // a counter: its share of the cap
        {100000, 1, 100, false, 20, "40000000", 40000000},
        {300, 0, 0, false, 20, "20000000", 20000000},
    };
    // The cap of 99999999 applies to the base and again after the percentages. A counter takes its
    // share before the second cap: with +100 % and a share of 20 %, 99999999 x 2 x 0.2 rounds to
    // 40000000. Were the hit capped again before the share, it would be 20000000.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        view = {};
        hero.atk = c.atk;
        f.t.eq_damage_multi_bonus = c.multi;
        // Form 15 brings the chance of a double hit; form 1 has no effect in battle and removes
        // the 15 of an earlier case.
        battle::re_count_glorb_effect(f, c.twice ? 15 : 1);
        f.t.skill_thorn_damage_bonus = c.thorn;
        // The HP exceed the largest hit of the table, 199999998, so the damage can be read off the
        // remaining HP without a clamp at 0.
        enemy(400000000, 1, c.def);
        // peek leaves the generator at the start of the chosen seed, so hero_hit draws the very
        // number just looked at. This holds because a crit rate of 0 draws nothing before the
        // double-hit draw.
        for (uint64_t seed = 1;; ++seed) {  // a seed whose double-hit draw gives what we want
            if (!c.twice || peek(seed, 100) <= 50) break;
        }
        battle::hero_hit(f, view, c.thorn > 0);
        // Stops the test on an empty list, since the first entry is read next.
        ASSERT_EQ(view.numbers.size(), 1u);
        EXPECT_EQ(view.numbers[0].text, c.shown);
        EXPECT_EQ(Enemy::enemy_hp, 400000000 - c.taken);
    }
}

// An edited or downloaded skill list can cut a poisoned enemy's DEF by more than 100 %, or make
// the thorn share negative: the hit is then negative and raises the enemy's HP, down to the
// lowest int, whose negation must not wrap back into a felling blow.
TEST_F(Fight_test, ANegativeHitRaisesTheEnemyHpAndNeverFellsIt) {
    constexpr int32_t lo = std::numeric_limits<int32_t>::min();
    constexpr int32_t hi = std::numeric_limits<int32_t>::max();
    struct Case {
        const char* name;
        int32_t atk, def_cut, thorn;  // def_cut: percent of DEF taken while poisoned
        bool twice, thorn_hit;
        std::string shown;
        int32_t hp_after;  // from 1000
    } cases[] = {
        {"DEF 100 cut by 200 %", 300, 200, 0, false, false, "-900", 1900},
        {"DEF cut by 150 % under a huge ATK", 1000000000, 150, 0, false, false,
         std::to_string(lo), hi},
        {"the same hit twice", 1000000000, 150, 0, true, false, std::to_string(lo) + " x 2", hi},
        {"a thorn share of -50 %", 300, 0, -50, false, true, "-450", 1450},
        {"a thorn share at the bottom of the int range", 300, 0, lo, false, true,
         std::to_string(lo), hi},
    };
    // Worked out: DEF 100 less 200 % is -100, so 90000 / -100 = -900 and the HP go from 1000 to
    // 1900. With DEF -50 and an ATK of 1000000000 the result lies far below the int range: the hit
    // stops at its lowest value and the HP at its highest.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view = {};
        f.t = {};
        hero.atk = c.atk;
        // The DEF cut counts only against a poisoned enemy, and hero_hit is called directly here,
        // without judge_hit to start the poison.
        f.enemy_poision_yn = true;
        f.t.skill_def_poison_multi_bonus = c.def_cut;
        f.t.skill_thorn_damage_bonus = c.thorn;
        // Has to follow the clearing of the totals above, which would otherwise wipe the
        // double-hit flag of form 15.
        battle::re_count_glorb_effect(f, c.twice ? 15 : 1);
        enemy(1000, 1, 100);
        for (uint64_t seed = 1;; ++seed) {  // a seed whose double-hit draw gives what we want
            if (!c.twice || peek(seed, 100) <= 50) break;
        }
        battle::hero_hit(f, view, c.thorn_hit);
        ASSERT_EQ(view.numbers.size(), 1u);
        EXPECT_EQ(view.numbers[0].text, c.shown);
        EXPECT_EQ(Enemy::enemy_hp, c.hp_after);
        EXPECT_EQ(view.enemy_falls, 0);
    }
}

TEST_F(Fight_test, DamagePercentAddsStacksFullHpAndMissingHpSteps) {
    struct Case {
        int32_t hp;
        int32_t full_bonus, step_bonus, dodge_stack, form2_stack;
        std::string shown;
    } cases[] = {
        {1000, 40, 0, 0, 0, "1260"},   // full HP: +40
        {999, 40, 0, 0, 0, "900"},     // one HP short: nothing
        {700, 0, 6, 0, 0, "1008"},     // 300 missing = two 15 % steps of 150: +12
        {1000, 0, 0, 5, 7, "1008"},    // the two stacks: +12
    };
    // All percentages are added before they multiply the 900. The last row shows it: 5 + 7 = 12
    // gives 1008, whereas 1.05 x 1.07 would give 1011.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        view = {};
        hero.init(1000, c.hp, 0, 0, 300, 300);
        f.t.skill_full_hp_damage_multi_bonus = c.full_bonus;
        f.t.skill_hp_15_damage_multi_bonus = c.step_bonus;
        f.skill_dodge_damage_multi_bonus = c.dodge_stack;
        f.glorb_acc_damage = c.form2_stack;
        enemy(100000, 1, 100);
        battle::hero_hit(f, view, false);
        EXPECT_EQ(view.numbers.at(0).text, c.shown);
    }
}

TEST_F(Fight_test, MissingHpStepsOfATinyMaxHpCountNothing) {
    hero.init(3, 1, 0, 0, 300, 300);  // a 15 % step of 0.45 rounds to 0
    // A step size of 0 must not become a divisor, so it yields no steps.
    EXPECT_EQ(battle::missing_15_steps(hero), 0);
    // 900 HP are missing and a step is 150, so exactly 6 steps count.
    hero.init(1000, 100, 0, 0, 300, 300);
    EXPECT_EQ(battle::missing_15_steps(hero), 6);
}

TEST_F(Fight_test, CritsFollowTheDrawAgainstTenTimesTheRate) {
    struct Case {
        int32_t eq_rate;
        double step_rate;  // DEF-stone effect 9
        int32_t crit_bonus;
        std::string crit_shown;
    } cases[] = {
        {100, 0, 0, "1350"},    // no bonus: 150 %
        {100, 0, 50, "1800"},   // +50: 200 %
        {0, 0.1, 0, "1350"},    // three 15 % steps at 0.1: a rate of 0.3
    };
    // A crit is a draw from 1 to 1000 that is not above ten times the rate. A rate of 100
    // therefore crits on every draw, and 0.3 only on 1 to 3.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.crit_shown);
        // In the step case 500 HP are missing, which makes three full steps of 150; 50 are left
        // over and count nothing.
        hero.init(1000, c.step_rate > 0 ? 500 : 1000, 0, 0, 300, 300);
        f.t = {};
        f.t.eq_crit_rate_bonus = c.eq_rate;
        f.t.eq_hp_15_crit_rate_bonus = c.step_rate;
        f.t.eq_crit_damage_bonus = c.crit_bonus;
        // The factor 3 does no harm in the rows with full HP, because their step rate is 0.
        const double rate = c.eq_rate + 3 * c.step_rate;
        int crits = 0, plain = 0;
        // Tries seeds until one crit and three plain hits have been seen. At 3 in 1000 a crit is
        // rare, which is why the search may run to nearly 4000 seeds.
        for (uint64_t seed = 1; seed < 4000 && (crits == 0 || plain < 3); ++seed) {
            const bool crit = peek(seed, 1000) <= rate * 10;
            // Three plain hits are enough; later seeds are only searched for the crit.
            if (!crit && plain >= 3) continue;
            view = {};
            enemy(100000, 1, 100);
            battle::hero_hit(f, view, false);
            EXPECT_DOUBLE_EQ(f.crit_rate, rate);
            // Kind 3 marks a crit number and kind 0 a plain one, so the test checks the marking
            // together with the amount.
            EXPECT_EQ(view.numbers.at(0), (N{'e', crit ? c.crit_shown : "900", crit ? 3 : 0}));
            (crit ? crits : plain)++;
        }
        // Without this the case would pass even if no seed had led to a crit.
        EXPECT_GT(crits, 0);
    }
}

TEST_F(Fight_test, ACritRateOfZeroDrawsNothing) {
    enemy(100000, 1, 100);
    // peek rewinds the generator to seed 77. If the hit used up a single draw, the one taken
    // afterwards would be the second of that seed and no longer this one.
    const int32_t next = peek(77, 1000);
    battle::hero_hit(f, view, false);
    EXPECT_EQ(core::Rng::one_to(1000), next);
}

// The hit chance is 100 minus the dodge, and the attack lands when the draw does not exceed it. A
// dodge of 25 lands on 75 and misses on 76.
TEST_F(Fight_test, AnEnemyAttackLandsOnADrawUpToItsHitChance) {
    struct Case {
        int32_t dodge;
        int32_t draw;
        bool lands;
    } cases[] = {
        {0, 100, true},  // no dodge: every draw lands
        {10, 89, true},  {10, 90, true},  {10, 91, false},
        {25, 75, true},  {25, 76, false},
        {99, 1, true},   {99, 2, false},
    };
    enemy(100000, 100, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dodge " << c.dodge << ", draw " << c.draw);
        f.t.eq_dodge_bonus = c.dodge;
        // Searches for a seed whose first draw is exactly the wanted one. The hit draw must stay
        // the first that an enemy attack takes, or the seeds no longer fit.
        uint64_t seed = 1;
        while (peek(seed, 100) != c.draw) ++seed;
        view = {};
        hero.init(3000, 3000, 0, 0, 300, 100);
        battle::judge_hit(f, view, 2);
        EXPECT_EQ(view.misses, c.lands ? 0 : 1);
        // 100 x 100 / 100 = 100 damage, with no shield to absorb it.
        EXPECT_EQ(hero.hp, c.lands ? 2900 : 3000);
    }
}

TEST_F(Fight_test, ADodgeArmsTheNextCritAndGrowsTheDodgeStackToItsCap) {
    // Entry 0 of the skill list is a placeholder, so real skills start at index 1. Skill 69 sets
    // the cap of 40.
    Glorb::glorb.skill_arr = {c_skill{}, c_skill{69, 0, true, false}, c_skill{73, 0, true, false}};
    battle::re_count_skill_effect(f, Glorb::glorb);
    EXPECT_EQ(f.t.skill_dodge_damage_multi_bonus_max, 40);
    // Set after the recount, which rebuilds the skill totals and would overwrite it. At 100 the
    // hit chance is 0 and the lowest draw is 1, so no attack lands.
    f.t.skill_dodge_bonus = 100;  // every enemy attack is a dodge
    enemy(100000, 1000, 100);
    // 45 dodges are more than the cap of 40 needs, so the 40 below is the clamp at work.
    for (int i = 0; i < 45; ++i) battle::judge_hit(f, view, 2);
    EXPECT_EQ(view.misses, 45);
    EXPECT_EQ(hero.hp, 3000);
    EXPECT_EQ(f.skill_dodge_damage_multi_bonus, 40);
    EXPECT_TRUE(f.skill_doge_next_crit_active_yn);
    // A thorn counter neither uses nor clears the armed crit; the next hit does, crit or not.
    battle::hero_hit(f, view, true);
    EXPECT_TRUE(f.skill_doge_next_crit_active_yn);
    battle::hero_hit(f, view, false);
    EXPECT_FALSE(f.skill_doge_next_crit_active_yn);
    // The armed dodge raised the rate of this hit to 10 %. It is a better chance and not a certain
    // crit, which is why the flag must clear even after a plain hit.
    EXPECT_DOUBLE_EQ(f.crit_rate, 10);
}

TEST_F(Fight_test, BerserkCostsATenthAboveItAndNothingAtIt) {
    battle::re_count_glorb_effect(f, 13);
    struct Case {
        int32_t hp;
        std::vector<N> shown;
        int32_t hp_after;
    } cases[] = {
        {1000, {{'h', "100", 0}, {'e', "2700", 0}}, 900},
        {101, {{'h', "100", 0}, {'e', "2700", 0}}, 1},
        {100, {{'e', "900", 0}}, 100},  // exactly the tenth: no bonus, no cost
    };
    // The cost is a tenth of max HP and not of current HP, here 100, and it is shown before the
    // hit. The bonus triples the damage, 900 to 2700. At 101 HP the hero pays and keeps 1, and at
    // 100 he would pay with his life, so the bonus is left out.
    for (const Case& c : cases) {
        view = {};
        hero.init(1000, c.hp, 0, 0, 300, 300);
        enemy(100000, 1, 100);
        battle::hero_hit(f, view, false);
        EXPECT_EQ(view.numbers, c.shown) << c.hp;
        EXPECT_EQ(hero.hp, c.hp_after);
    }
}

TEST_F(Fight_test, LifeStealHealsOnceOnTheSingleDamageOfADoubleHitThatKills) {
    battle::re_count_glorb_effect(f, 15);
    f.t.eq_vampire_rate_bonus = 1.5;
    // ATK 100 against DEF 100 deals 100. Life steal is 1.5 % of that single amount, 1.5 rounded to
    // 2; taken from both halves it would be 3.
    hero.init(3000, 1000, 0, 0, 100, 300);
    // 150 HP survive one half of the double hit but not both, so the fall can only come from the
    // two together.
    enemy(150, 1, 100);  // 100 a hit
    // The loop has no body: its condition seeds the generator, and it ends on a seed whose first
    // draw brings the double hit.
    for (uint64_t seed = 1; peek(seed, 100) > 50; ++seed) {
    }
    battle::hero_hit(f, view, false);
    EXPECT_EQ(view.numbers, (std::vector<N>{{'e', "100 x 2", 0}, {'h', "2", 1}}));
    EXPECT_EQ(Enemy::enemy_hp, 0);
    EXPECT_EQ(view.enemy_falls, 1);
    EXPECT_EQ(hero.hp, 1002);
}

TEST_F(Fight_test, PoisonStartsWithTheFirstLandedAttackAndNeverKills) {
    f.t.skill_poison_bonus = 5;
    f.t.skill_def_poison_multi_bonus = 25;
    enemy(100000, 1, 100);
    // judge_hit sets the poison before it works out the damage, so the DEF cut already holds: 100
    // less 25 % is 75, and 90000 / 75 = 1200.
    battle::judge_hit(f, view, 1);
    EXPECT_TRUE(f.enemy_poision_yn);
    EXPECT_EQ(view.numbers.at(0).text, "1200");  // the first hit already meets DEF 75
    Enemy::enemy_max_hp = 2000;  // a tick of 100
    struct Case {
        int32_t hp, hp_after;
    } cases[] = {
        {5, 1},    // overshoots
        {100, 1},  // lands exactly on 0
        {101, 1},
        {102, 2},
    };
    // A tick leaves at least 1 HP. From 101 the 100 lands on 1 by itself, from 100 or 5 the floor
    // steps in, and from 102 the plain result 2 remains.
    for (const Case& c : cases) {
        view = {};
        Enemy::enemy_hp = c.hp;
        // The HP and their check code are always set as a pair, as enemy() does, so that the
        // stored value still matches its code.
        Enemy::enemy_hp_verify = core::verify_code(c.hp);
        battle::poison_tick(f, view);
        EXPECT_EQ(Enemy::enemy_hp, c.hp_after) << c.hp;
        EXPECT_EQ(view.enemy_falls, 0) << c.hp;
        // Poison may not finish the enemy, but it must not make it immune either: a hit of 1200
        // ends it from any HP left here.
        battle::judge_hit(f, view, 1);  // the next hero hit fells it
        EXPECT_EQ(view.enemy_falls, 1) << c.hp;
    }
}

TEST_F(Fight_test, PoisonTickFollowsTheMultiplier) {
    f.t.eq_poison_bonus = 2;
    f.t.skill_poison_multi_bonus = 50;
    battle::re_count_glorb_effect(f, 6);  // +50 more
    enemy(10001, 1, 100);
    // The tick is called directly although the enemy is not marked as poisoned: that check belongs
    // to the caller. The skill's and the form's multipliers add up to 200 %; multiplied with each
    // other they would be 225 % and show 450.
    battle::poison_tick(f, view);
    EXPECT_EQ(view.numbers, (std::vector<N>{{'e', "400", 2}}));  // 10001 x 2 % x 200 %
}

// --- The enemy's hit ------------------------------------------------------------------------

TEST_F(Fight_test, TheShieldTakesTheHitFirst) {
    struct Case {
        int32_t shield, shield_after, hp_after;
    } cases[] = {{50, 0, 1000}, {60, 10, 1000}, {1, 0, 951}, {0, 0, 950}};
    // What the shield cannot take goes to the HP: with a shield of 1, 49 of the 50 get through and
    // 951 remain. A shield of exactly 50 leaves the HP untouched.
    for (const Case& c : cases) {
        hero.init(1000, 1000, 100, c.shield, 300, 100);
        enemy(1000, 1, 1);
        // 71 x 71 / 100 = 50.41: a hit of 50
        Enemy::enemy_atk = 71;
        battle::enemy_hit(f, view);
        // damage_value holds the whole hit, before the shield takes its part.
        EXPECT_EQ(f.damage_value, 50);
        EXPECT_EQ(hero.shield, c.shield_after) << c.shield;
        EXPECT_EQ(hero.hp, c.hp_after) << c.shield;
    }
}

// Enemy hits have no cap of 99999999 as the hero's do. A division by DEF 0 is therefore held at
// the largest int32_t, and must not turn negative and heal the hero.
TEST_F(Fight_test, AnUncappedHitOnDefZeroSaturatesInsteadOfWrapping) {
    hero.init(1000, 1000, 100, 100, 300, 0);
    enemy(1000, 500, 1);
    battle::enemy_hit(f, view);
    EXPECT_EQ(view.numbers.at(0).text, std::to_string(std::numeric_limits<int32_t>::max()));
    EXPECT_EQ(hero.hp, 0);
    EXPECT_EQ(hero.shield, 0);
    EXPECT_EQ(view.hero_falls, 1);
    // 0 x 0 / 0 has no numeric value, so the rules have to turn it into a hit of 0.
    Enemy::enemy_atk = 0;  // nothing over nothing
    hero.init(1000, 1000, 0, 0, 300, 0);
    battle::enemy_hit(f, view);
    // The view still holds the first hit, so the newest number is read from the end.
    EXPECT_EQ(view.numbers.back().text, "0");
    EXPECT_EQ(hero.hp, 1000);
}

// The poison cut applies to the ATK before it is squared: 800 x 800 / 100 = 6400, and the 30 %
// reduction leaves 4480. Taken from the damage instead, the 20 % would lead to 5600.
TEST_F(Fight_test, ReductionPoisonAndTheFormTwoStackShapeTheEnemyHit) {
    battle::re_count_glorb_effect(f, 11);  // ATK -20 % while poisoned
    f.t.skill_reduce_damage_bonus = 30;
    f.enemy_poision_yn = true;
    hero.init(100000, 100000, 0, 0, 300, 100);
    enemy(1000, 1000, 1);
    battle::enemy_hit(f, view);
    EXPECT_EQ(view.numbers.at(0).text, "4480");  // 800 x 8 x 70 %
    // Switching the form also drops the ATK cut of form 11. The 75 hits are enough to pass the
    // stack's maximum of 70.
    battle::re_count_glorb_effect(f, 2);
    for (int i = 0; i < 75; ++i) battle::enemy_hit(f, view);
    EXPECT_EQ(f.glorb_acc_damage, 70);
}

TEST_F(Fight_test, ReviveWorksOncePerEnemy) {
    // The value is a percentage of max HP: 60 % of 1000 brings the hero back with 600, shown as
    // healing and not as a fall.
    f.t.skill_revive_hp = 60;
    hero.init(1000, 100, 0, 0, 300, 100);
    enemy(1000, 1000, 1);  // 10,000 a hit
    battle::enemy_hit(f, view);
    EXPECT_EQ(hero.hp, 600);
    EXPECT_EQ(view.hero_falls, 0);
    EXPECT_EQ(view.numbers.back(), (N{'h', "600", 1}));
    battle::enemy_hit(f, view);
    EXPECT_EQ(hero.hp, 0);
    EXPECT_EQ(view.hero_falls, 1);
    // This clears skill_revive_times, the count that blocked the second revive. Without the call
    // the next killing hit would be final again.
    battle::new_bars_and_counters(f);  // after a victory or defeat
    f.t.skill_revive_hp = 100;
    battle::enemy_hit(f, view);
    EXPECT_EQ(hero.hp, 1000);  // never above max HP
}

TEST_F(Fight_test, ThornsStrikeBackAfterASurvivedHitButNotAfterARevive) {
    f.t.skill_thorn_damage_bonus = 20;
    battle::re_count_glorb_effect(f, 3);  // +60
    hero.init(100000, 100000, 0, 0, 300, 100);
    enemy(100000, 100, 100);  // 100 a hit; the hero deals 900, the counter 80 % of it
    battle::judge_hit(f, view, 2);
    // The counter is struck by enemy_hit itself, so calling it directly gives the same pair of
    // numbers as going through judge_hit.
    battle::enemy_hit(f, view);
    EXPECT_EQ(view.numbers, (std::vector<N>{{'h', "100", 0}, {'e', "720", 0}, {'h', "100", 0},
                                            {'e', "720", 0}}));
    // Clearing all totals removes the form's 60 too, which leaves a counter share of 20 %.
    f.t = {};
    f.t.skill_thorn_damage_bonus = 20;
    f.t.skill_revive_hp = 30;
    view = {};
    // The hit of 100 exceeds the 50 HP left, and the revive restores 30 % of 100. A counter on
    // that hit would show up as a third number.
    hero.init(100, 50, 0, 0, 300, 100);
    battle::enemy_hit(f, view);  // killed, revived: no counter on that hit
    EXPECT_EQ(view.numbers, (std::vector<N>{{'h', "100", 0}, {'h', "30", 1}}));
}

TEST_F(Fight_test, AThornCounterCanCritPaysBerserkAndShowsZero) {
    f.t.eq_thorn_damage_bonus = 0;
    f.t.skill_thorn_damage_bonus = 1;
    hero.init(100000, 100000, 0, 0, 10, 100);
    // 10 x 10 / 100 = 1, and 1 % of it rounds to 0. The number is shown even so, which lets a view
    // rely on one number for every counter.
    enemy(100000, 1, 100);  // the hero deals 1: a 1 % counter is 0
    battle::hero_hit(f, view, true);
    EXPECT_EQ(view.numbers, (std::vector<N>{{'e', "0", 0}}));
    // Form 13 charges its tenth of max HP on a counter too, 10000 here. The counter then gets the
    // tripled damage: 900 x 3 x 50 % = 1350.
    battle::re_count_glorb_effect(f, 13);
    view = {};
    hero.atk = 300;
    f.t.skill_thorn_damage_bonus = 50;
    battle::hero_hit(f, view, true);
    EXPECT_EQ(view.numbers, (std::vector<N>{{'h', "10000", 0}, {'e', "1350", 0}}));
}

// --- Totals -------------------------------------------------------------------------------

TEST_F(Fight_test, EachFormSetsItsOwnBattleEffect) {
    using T = battle::Totals;
    struct Case {
        int form;
        T want;
    };
    // Builds default totals with only the given fields changed, so each row names just what its
    // form adds.
    auto with = [](auto set) {
        T t;
        set(t);
        return t;
    };
    const Case cases[] = {
        {1, T{}},
        {2, with([](T& t) { t.glorb_acc_damage_max = 70; })},
        {3, with([](T& t) { t.glorb_thorn_damage_bonus = 60; })},
        {4, with([](T& t) { t.glorb_action_acc_bonus = 50; })},
        {5, T{}},
        {6, with([](T& t) { t.glorb_poison_multi_bonus = 50; })},
        {7, with([](T& t) { t.glorb_crit_rate_bonus = 10, t.glorb_crit_damage_bonus = 50; })},
        {8, with([](T& t) { t.glorb_reduce_damage_bonus = 30; })},
        {9, with([](T& t) { t.glorb_action_acc_bonus = -30, t.glorb_damage_multi_bonus = 100; })},
        {10, with([](T& t) { t.glorb_hp_2_sec_double_yn = true; })},
        {11, with([](T& t) { t.glorb_atk_poison_multi_bonus = 20; })},
        {12, with([](T& t) { t.glorb_crit_damage_bonus = 200; })},
        {13, with([](T& t) { t.glorb_berserk_bonus_yn = true; })},
        {14, with([](T& t) { t.glorb_shield_3_sec_double_yn = true; })},
        {15, with([](T& t) { t.glorb_50_twice_damage_yn = true; })},
    };
    for (const Case& c : cases) {
        // Form 9 sets both a negative speed and a damage bonus, so a recount that merely added
        // would leave visible traces in every other form.
        battle::re_count_glorb_effect(f, 9);  // leftovers of another form must go
        battle::re_count_glorb_effect(f, c.form);
        // The whole struct is compared, so an extra effect on a form fails the test just as a
        // lacking one does.
        EXPECT_TRUE(f.t == c.want) << "form " << c.form;
    }
}

// Each row adds its skills to an otherwise empty list and reads one total through a pointer to the
// member function that sums it. Several skills on the same total add up, as in 66 and 67 with
// their speed of -20.
TEST_F(Fight_test, ActiveSkillsAddTheirTableNumbers) {
    struct Case {
        std::vector<int32_t> ids;
        int64_t (battle::Totals::*sum)() const;
        int64_t want;
    } cases[] = {
        {{5, 43}, &battle::Totals::crit_damage, 100},
        {{34, 38, 77}, &battle::Totals::action_acc, 110},
        {{66, 67}, &battle::Totals::action_acc, -20},
        {{6, 66, 67, 76}, &battle::Totals::damage_multi, 275},
        {{26, 30}, &battle::Totals::shield_3_sec, 18},
        {{16, 42}, &battle::Totals::dodge, 35},
        {{11, 15}, &battle::Totals::poison, 22},
        {{53, 55}, &battle::Totals::thorn, 80},
        {{40}, &battle::Totals::poison_multi, 50},
        {{75}, &battle::Totals::reduce_damage, 30},
        {{21, 41, 44, 56, 78}, &battle::Totals::damage_multi, 0},  // stat skills act elsewhere
    };
    for (const Case& c : cases) {
        Glorb::glorb.skill_arr = {c_skill{}};
        for (int32_t id : c.ids) Glorb::glorb.skill_arr.push_back(c_skill{id, 0, true, false});
        Glorb::glorb.skill_arr.push_back(c_skill{1, 0, false, false});  // inactive: ignored
        battle::re_count_skill_effect(f, Glorb::glorb);
        EXPECT_EQ((f.t.*c.sum)(), c.want) << c.ids.front();
        // Only the row that starts with skill 5 carries a crit rate, 10; in the others the total
        // has to stay 0.
        EXPECT_EQ(f.t.crit_rate(), 0 + (c.ids.front() == 5 ? 10 : 0));
    }
    // Skill 70 stands before 68 on purpose. The dodge cap is overwritten and neither added nor
    // maximised, so the order of the list decides its value.
    Glorb::glorb.skill_arr = {c_skill{}, c_skill{51, 0, true, false}, c_skill{62, 0, true, false},
                              c_skill{72, 0, true, false}, c_skill{82, 0, true, false},
                              c_skill{33, 0, true, false}, c_skill{61, 0, true, false},
                              c_skill{39, 0, true, false}, c_skill{70, 0, true, false},
                              c_skill{68, 0, true, false}};
    // The recount starts from zero, so nothing of the last row of the table is left in these sums.
    battle::re_count_skill_effect(f, Glorb::glorb);
    EXPECT_DOUBLE_EQ(f.t.skill_vampire_rate_bonus, 2);
    EXPECT_EQ(f.t.skill_hp_15_damage_multi_bonus, 3);
    EXPECT_EQ(f.t.skill_hp_15_crit_rate_bonus, 2);
    EXPECT_EQ(f.t.skill_hp_2_sec_bonus, 20);
    EXPECT_EQ(f.t.skill_revive_hp, 100);
    EXPECT_EQ(f.t.skill_full_hp_damage_multi_bonus, 60);
    EXPECT_EQ(f.t.skill_def_poison_multi_bonus, 25);
    EXPECT_EQ(f.t.skill_dodge_damage_multi_bonus_max, 20);  // the last of 68-70 in the list
}

TEST_F(Fight_test, StoneEffectsCountOnlyOnTheirOwnKindAndSavedValuesCannotWrap) {
    // Builds a stone with a placeholder at index 0 of both lists, as the saved data has it. Entry
    // i of the effects belongs to entry i of the numbers.
    auto stone = [](int32_t kind, int32_t no, std::vector<int32_t> ids, std::vector<double> nums) {
        c_eq e;
        e.idd = kind;
        e.no = no;
        e.effect_arr = {0};
        e.effect_num_arr = {0};
        for (size_t i = 0; i < ids.size(); ++i) {
            e.effect_arr.push_back(ids[i]);
            e.effect_num_arr.push_back(nums[i]);
        }
        return e;
    };
    Eq::eq_1_arr = {c_eq{}, stone(1, 4, {1, 6, 12}, {7, 1.25, 9})};  // 12 is an HP effect
    Eq::eq_2_arr = {c_eq{}, stone(2, 2, {9, 10, 8}, {0.3, 12, 5})};
    // Effect 13 appears twice and its values are added. 3e12 does not fit an int32_t, and
    // converting it unchecked would be undefined behaviour, so the sum has to be limited first.
    Eq::eq_3_arr = {c_eq{}, stone(3, 9, {13, 13, 15, 16, 12}, {3e12, 5, 20, 2, std::nan("")})};
    // A worn stone is found by its number and not by its place: number 4 sits at index 1 of its
    // list.
    Glorb::glorb.eq_1 = 4;
    Glorb::glorb.eq_2 = 2;
    Glorb::glorb.eq_3 = 9;
    battle::re_count_eq_effect(f, Glorb::glorb);
    EXPECT_EQ(f.t.eq_crit_rate_bonus, 7);
    EXPECT_DOUBLE_EQ(f.t.eq_vampire_rate_bonus, 1.25);
    EXPECT_DOUBLE_EQ(f.t.eq_hp_15_crit_rate_bonus, 0.3);
    EXPECT_EQ(f.t.eq_dodge_bonus, 12);
    EXPECT_EQ(f.t.eq_shield_3_sec_bonus, 5);
    EXPECT_EQ(f.t.eq_thorn_damage_bonus, std::numeric_limits<int32_t>::max());  // saturated
    EXPECT_EQ(f.t.eq_coin_bonus, 20);
    EXPECT_EQ(f.t.eq_exp_bonus, 2);
    EXPECT_EQ(f.t.eq_poison_bonus, 0);  // not from the ATK stone, and NaN counts nothing
    // Two entries remain, the placeholder and the 7 of effect 1. Effect 6 has lost its number and
    // must be skipped instead of read past the end.
    Eq::eq_1_arr.edit(1).effect_num_arr.resize(2);  // parallel lists of unequal length: the shorter
    battle::re_count_eq_effect(f, Glorb::glorb);
    EXPECT_EQ(f.t.eq_crit_rate_bonus, 7);
    EXPECT_DOUBLE_EQ(f.t.eq_vampire_rate_bonus, 0);
    Glorb::glorb.eq_1 = 99;  // no such stone: the placeholder, which has no effects
    battle::re_count_eq_effect(f, Glorb::glorb);
    EXPECT_EQ(f.t.eq_crit_rate_bonus, 0);
}

// --- Hero values -----------------------------------------------------------------------------

TEST_F(Fight_test, HeroValuesStayUnderTheirMaxAndRefuseATamperedValue) {
    hero.init(1000, 900, 50, 10, 1, 1);
    hero.add_hp(500);
    EXPECT_EQ(hero.hp, 1000);
    // Only the upper limit is enforced here, so a caller that subtracts has to deal with a value
    // below 0 itself.
    hero.add_hp(-5000);
    EXPECT_EQ(hero.hp, -4000);  // the rules clamp at 0
    // The amount far exceeds 32 bits, and cutting it to an int32_t before the limit is applied
    // would turn it into -1. It has to be compared with the maximum in 64 bits first.
    hero.add_shield(std::numeric_limits<int64_t>::max() / 2);
    EXPECT_EQ(hero.shield, 50);
    // Writing the field directly leaves its check code at the old value. The next add_hp finds the
    // mismatch, leaves the HP alone and raises Data::black_yn, so regular changes must go through
    // the methods.
    hero.hp = 77;  // changed behind the check
    hero.add_hp(1);
    EXPECT_EQ(hero.hp, 77);
    EXPECT_TRUE(Data::black_yn);
}
