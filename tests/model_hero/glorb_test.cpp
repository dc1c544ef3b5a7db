/*
 * Exercises the growth rules of the one static hero: experience and levels, points, rebirth, forms
 * and the skill list. Protected numbers sit next to a check value, and an operation that finds the
 * pair out of step leaves the number alone and raises Data::black_yn. Tests set numbers through
 * hold, which writes both halves, or damage one half to get a refusal. Table-driven tests call
 * SetUp again per case, because hero, shop bonus and flags are shared statics.
 */
#include <cmath>
#include <functional>
#include <string>

#include "hero_fixture.h"

TEST_F(Hero_test, NewHeroHoldsTheNewGameValuesWithValidChecks) {
    const c_glorb& g = hero();
    EXPECT_EQ(g.lv, 1);
    EXPECT_EQ(g.max_lv, 40);
    EXPECT_EQ(g.expp, 0);
    // The need grows with the square of the level: 200 * 1 * 1 = 200 and 200 * 2 * 2 = 800.
    EXPECT_EQ(Glorb::exp_need(g.lv), 200);
    EXPECT_EQ(Glorb::exp_need(2), 800);
    EXPECT_EQ(g.ap, 0);
    EXPECT_EQ(g.max_hp, 3000);
    EXPECT_EQ(g.hp, 3000);
    EXPECT_EQ(g.atk, 300);
    EXPECT_EQ(g.def, 300);
    EXPECT_EQ(g.max_shield, 10);
    EXPECT_EQ(g.shield, 10);
    EXPECT_EQ(g.max_skill_2, 3);
    EXPECT_EQ(g.spd, 100);
    EXPECT_EQ(g.typee, 1);
    // Entry 0 is a placeholder, so a hero without skills has a list of length 1 and learned skills
    // start at index 1.
    ASSERT_EQ(g.skill_arr.size(), 1u);
    EXPECT_EQ(g.skill_arr[0].idd, 0);
    EXPECT_FALSE(g.skill_arr[0].active_yn);
    EXPECT_FALSE(g.skill_arr[0].new_yn);
    EXPECT_TRUE(Glorb::verify_skills_yn());
    const std::pair<int32_t, int32_t> checked[] = {
        {g.max_hp, g.max_hp_verify}, {g.hp, g.hp_verify},   {g.max_shield, g.max_shield_verify},
        {g.shield, g.shield_verify}, {g.atk, g.atk_verify}, {g.def, g.def_verify},
        {g.max_lv, g.max_lv_verify}, {g.lv, g.lv_verify},   {g.tier, g.tier_verify},
        {g.ap, g.ap_verify},         {g.reserved_ap, g.reserved_ap_verify}};
    for (auto [v, c] : checked) EXPECT_TRUE(core::verify_ok(v, c)) << v;
    EXPECT_TRUE(core::verify_ok(g.expp, g.expp_verify));

    ASSERT_EQ(Glorb::glorb_type_open_yn_arr.size(), 16u);
    ASSERT_EQ(Glorb::glorb_type_open_new_yn_arr.size(), 16u);
    // The index is the form number. Form 1 starts open and no longer new; forms 2 to 15 start
    // closed with the new flag already up, and it is still up after open_form_for_best_lv opens
    // one.
    for (size_t n = 2; n <= 15; ++n) {
        EXPECT_FALSE(Glorb::glorb_type_open_yn_arr[n]);
        EXPECT_TRUE(Glorb::glorb_type_open_new_yn_arr[n]);
    }
    EXPECT_TRUE(Glorb::glorb_type_open_yn_arr[1]);
    EXPECT_FALSE(Glorb::glorb_type_open_new_yn_arr[1]);
}

TEST_F(Hero_test, LevelCurvePaysEveryLevelAndStopsAtTheCap) {
    struct Case {
        int32_t lv, max_lv, ap_bonus;
        double exp;
        int32_t want_lv;
        double want_exp;
        int32_t want_ap;
    };
    // A level pays 3 points plus ap_bonus, and its need is taken out of the experience. Level 1
    // with 1001: 1001 - 200 = 801, then 801 - 800 = 1, which is below the 1800 needed at level 3,
    // so it ends at level 3 with 1 left and 6 points. The last row climbs 39 levels: 39 * 3 = 117.
    const Case cases[] = {
        {1, 40, 0, 199, 1, 199, 0},
        {1, 40, 0, 200, 2, 0, 3},
        {1, 40, 0, 1000, 3, 0, 6},      // 200 + 800
        {1, 40, 0, 1001, 3, 1, 6},
        {1, 40, 2, 200, 2, 0, 5},       // ap_bonus adds to every level
        {38, 40, 0, 1e9, 40, 0, 6},     // far past the cap: leftover dropped
        {39, 40, 0, 200.0 * 39 * 39, 40, 0, 3},
        {1, 40, 0, 999999999999.0, 40, 0, 117},
    };
    for (const Case& c : cases) {
        SetUp();
        Shop::ap_bonus = c.ap_bonus;
        hold(hero().lv, hero().lv_verify, c.lv);
        hold(hero().max_lv, hero().max_lv_verify, c.max_lv);
        Glorb::add_exp(c.exp);
        Glorb::lv_up();
        SCOPED_TRACE(std::to_string(c.lv) + " + " + std::to_string(c.exp));
        EXPECT_EQ(hero().lv, c.want_lv);
        EXPECT_EQ(hero().expp, c.want_exp);
        EXPECT_EQ(hero().ap, c.want_ap);
        EXPECT_EQ(Game_run::abi_text_change_yn, c.want_lv != c.lv);
        EXPECT_TRUE(core::verify_ok(hero().expp, hero().expp_verify));
        EXPECT_TRUE(core::verify_ok(hero().lv, hero().lv_verify));
        EXPECT_TRUE(core::verify_ok(hero().ap, hero().ap_verify));
        EXPECT_FALSE(Data::black_yn);
    }
}

TEST_F(Hero_test, LevelUpLeavesDamagedOrCappedHeroesAlone) {
    // At the cap (a caller that forgot to skip): never past the cap.
    hold(hero().lv, hero().lv_verify, 40);
    Glorb::set_exp(5000);
    Glorb::lv_up();
    EXPECT_EQ(hero().lv, 40);

    // A NaN experience from a damaged save levels nothing and ends.
    SetUp();
    // Ordered comparisons with NaN are false, so the need does not count as met and lv_up has to
    // end without paying.
    Glorb::set_exp(std::nan(""));
    Glorb::lv_up();
    EXPECT_EQ(hero().lv, 1);
    EXPECT_EQ(hero().ap, 0);
}

TEST_F(Hero_test, ExperienceIsCappedAndHasNoFloor) {
    // 999999999000 + 5000 = 1000000004000 is past the ceiling of 999999999999 and is clipped to
    // it. A double holds whole numbers of this size exactly, so plain equality works.
    Glorb::set_exp(999999999000.0);
    Glorb::add_exp(5000);
    EXPECT_EQ(hero().expp, 999999999999.0);
    Glorb::add_exp(1);
    EXPECT_EQ(hero().expp, 999999999999.0);
    Glorb::set_exp(0);
    Glorb::add_exp(-50);
    EXPECT_EQ(hero().expp, -50);
    // add_exp never levels by itself.
    Glorb::set_exp(0);
    Glorb::add_exp(1e6);
    EXPECT_EQ(hero().lv, 1);
}

TEST_F(Hero_test, NotANumberExperienceNeverPaysTheCeiling) {
    // An absent idle store or record field reads as NaN; adding it must not compare as "past
    // the ceiling" and hand out 999,999,999,999 experience.
    struct Case {
        const char* name;
        double held, added, want;
    };
    const double nan = std::nan("");
    // A NaN amount counts as nothing, and a NaN total counts as 0 before the amount is added, so
    // 300 on NaN gives 300. The ceiling still applies afterwards: 2e12 on NaN ends at
    // 999999999999.
    const Case cases[] = {
        {"NaN amount", 500, nan, 500},
        {"NaN held", nan, 300, 300},
        {"both NaN", nan, nan, 0},
        {"NaN held, amount past the ceiling", nan, 2e12, 999999999999.0},
    };
    for (const Case& c : cases) {
        SetUp();
        Glorb::set_exp(c.held);
        ASSERT_TRUE(Glorb::add_exp(c.added)) << c.name;
        EXPECT_EQ(hero().expp, c.want) << c.name;
        EXPECT_TRUE(core::verify_ok(hero().expp, hero().expp_verify)) << c.name;
    }
}

TEST_F(Hero_test, LevelUpChecksOnlyWhenALevelIsDue) {
    // A damaged check value trips the level-up that would change it, never one that changes
    // nothing: below the need no value is touched.
    struct Case {
        const char* name;
        double exp;
        bool want_trip;
        int32_t want_lv;
    };
    const Case cases[] = {
        {"below the need", 150, false, 1},
        {"a level due", 250, true, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        Glorb::set_exp(c.exp);
        // Level 1 needs 200. With 150 the bad check goes unnoticed because no points are paid;
        // with 250 it must be found before anything is written, so that level and experience stay
        // as they were instead of being half paid.
        hero().ap_verify ^= 1;
        Glorb::lv_up();
        EXPECT_EQ(Data::black_yn, c.want_trip) << c.name;
        EXPECT_EQ(hero().lv, c.want_lv) << c.name;
        EXPECT_EQ(hero().expp, c.exp) << c.name;
    }
}

TEST_F(Hero_test, AmountsSaturateInsteadOfWrapping) {
    // 2147483000 + 5000 = 2147488000 is over the int32_t limit of 2147483647. The sum is clipped
    // to that limit, and the check value has to be made from the clipped number.
    hold(hero().max_hp, hero().max_hp_verify, 2147483000);
    Glorb::add_max_hp(5000);
    EXPECT_EQ(hero().max_hp, 2147483647);
    EXPECT_TRUE(core::verify_ok(hero().max_hp, hero().max_hp_verify));
    EXPECT_EQ(Glorb::get_current_max_hp(), 2147483647);
}

TEST_F(Hero_test, EveryGuardedOperationRefusesATamperedValue) {
    struct Case {
        const char* name;
        std::function<int32_t&()> check;  // the check value to damage
        std::function<void()> op;
        std::function<double()> read;
    };
    // Refers to the static hero itself, so the lambdas below see the current hero after each
    // SetUp.
    c_glorb& g = hero();
    const Case cases[] = {
        {"add_ap", [&]() -> int32_t& { return g.ap_verify; }, [] { Glorb::add_ap(5); }, [&] { return double(g.ap); }},
        {"set_ap", [&]() -> int32_t& { return g.ap_verify; }, [] { Glorb::set_ap(5); }, [&] { return double(g.ap); }},
        {"add_reserved_ap", [&]() -> int32_t& { return g.reserved_ap_verify; }, [] { Glorb::add_reserved_ap(5); }, [&] { return double(g.reserved_ap); }},
        {"add_max_hp", [&]() -> int32_t& { return g.max_hp_verify; }, [] { Glorb::add_max_hp(50); }, [&] { return double(g.max_hp); }},
        {"add_atk", [&]() -> int32_t& { return g.atk_verify; }, [] { Glorb::add_atk(5); }, [&] { return double(g.atk); }},
        {"add_def", [&]() -> int32_t& { return g.def_verify; }, [] { Glorb::add_def(5); }, [&] { return double(g.def); }},
        {"add_exp", [&]() -> int32_t& { return g.expp_verify; }, [] { Glorb::add_exp(100); }, [&] { return g.expp; }},
        {"set_exp", [&]() -> int32_t& { return g.expp_verify; }, [] { Glorb::set_exp(100); }, [&] { return g.expp; }},
        {"add_lv", [&]() -> int32_t& { return g.lv_verify; }, [] { Glorb::add_lv(1); }, [&] { return double(g.lv); }},
        {"set_lv", [&]() -> int32_t& { return g.lv_verify; }, [] { Glorb::set_lv(9); }, [&] { return double(g.lv); }},
        {"add_max_lv", [&]() -> int32_t& { return g.max_lv_verify; }, [] { Glorb::add_max_lv(20); }, [&] { return double(g.max_lv); }},
        {"add_tier", [&]() -> int32_t& { return g.tier_verify; }, [] { Glorb::add_tier(1); }, [&] { return double(g.tier); }},
        {"set_tier", [&]() -> int32_t& { return g.tier_verify; }, [] { Glorb::set_tier(3); }, [&] { return double(g.tier); }},
        // lv_up with a damaged level must not take the experience either.
        {"lv_up", [&]() -> int32_t& { return g.lv_verify; }, [] { Glorb::lv_up(); }, [&] { return g.expp + g.lv; }},
        {"reset_glorb_ap", [&]() -> int32_t& { return g.atk_verify; }, [] { Glorb::reset_glorb_ap(); }, [&] { return double(g.atk) + g.ap; }},
    };
    for (const Case& c : cases) {
        SetUp();
        // Gives lv_up and reset_glorb_ap work to do: 300 is over the 200 needed at level 1, and 10
        // extra atk is 2 points to refund. Without a level due, lv_up would not trip on the
        // damaged check at all.
        Glorb::set_exp(300);
        hold(g.atk, g.atk_verify, 310);
        double before = c.read();
        // Flipping the lowest bit is certain to give a different check value. The number itself is
        // untouched and was read just before, so a later difference can only come from op.
        c.check() ^= 1;
        c.op();
        EXPECT_EQ(c.read(), before) << c.name;
        EXPECT_TRUE(Data::black_yn) << c.name;
    }
}

TEST_F(Hero_test, RefundGivesBackEverySpentPoint) {
    struct Case {
        int32_t ap, max_hp, atk, def, want_ap;
    };
    // One point is worth 50 max_hp, 5 atk or 5 def. First row: 2 + 50/50 + 10/5 + 5/5 = 6. Last
    // row: 1 + 49/50 + 4/5 + 9/5 = 1 + 0 + 0 + 1 = 2, because each stat is cut on its own before
    // the sum.
    const Case cases[] = {
        {2, 3050, 310, 305, 6},
        {0, 3000, 300, 300, 0},
        {1, 3049, 304, 309, 2},  // partial points are cut toward zero
    };
    for (const Case& c : cases) {
        SetUp();
        hold(hero().ap, hero().ap_verify, c.ap);
        hold(hero().max_hp, hero().max_hp_verify, c.max_hp);
        hold(hero().hp, hero().hp_verify, 1234);
        hold(hero().atk, hero().atk_verify, c.atk);
        hold(hero().def, hero().def_verify, c.def);
        // Level, experience and reserved_ap are not part of the refund; values that differ from a
        // new hero's would show an unwanted reset.
        hold(hero().lv, hero().lv_verify, 12);
        hold(hero().reserved_ap, hero().reserved_ap_verify, 4);
        Glorb::set_exp(77);
        Glorb::reset_glorb_ap();
        EXPECT_EQ(hero().ap, c.want_ap) << c.max_hp;
        EXPECT_EQ(hero().max_hp, 3000);
        EXPECT_EQ(hero().hp, 3000);
        EXPECT_EQ(hero().atk, 300);
        EXPECT_EQ(hero().def, 300);
        EXPECT_TRUE(core::verify_ok(hero().hp, hero().hp_verify));
        EXPECT_EQ(hero().lv, 12);
        EXPECT_EQ(hero().expp, 77);
        EXPECT_EQ(hero().reserved_ap, 4);
    }
}

TEST_F(Hero_test, KeptPointsAreOnePerFullTwentyEarned) {
    const std::pair<int32_t, int32_t> cases[] = {{0, 0}, {19, 0}, {20, 1}, {39, 1}, {40, 2}, {117, 5}};
    for (auto [earned, kept] : cases) {
        SetUp();
        // Earned counts spent points too and excludes the points the life started with.
        hold(hero().reserved_ap, hero().reserved_ap_verify, 7);
        // Earned is ap plus spent points minus reserved_ap. The def of 305 below is 1 spent point,
        // hence the - 1 here. For earned = 20: ap is 26, and 26 + 1 - 7 = 20, which keeps 1.
        hold(hero().ap, hero().ap_verify, 7 + earned - 1);
        hold(hero().def, hero().def_verify, 305);
        EXPECT_EQ(Glorb::get_now_reserved_ap(), kept) << earned;
    }
}

TEST_F(Hero_test, RebirthRaisesTheCapOnlyAtTheCap) {
    struct Case {
        int32_t lv, max_lv, want_max_lv, want_reborn;
    };
    // A rebirth at the cap adds 20 to it, but not past 500: 490 becomes 500, not 510, and 500
    // stays while the rebirth still counts. Below the cap (39 of 40) neither number changes, yet
    // the hero still goes back to level 1.
    const Case cases[] = {{39, 40, 40, 0}, {40, 40, 60, 1}, {480, 480, 500, 1}, {500, 500, 500, 1},
                          {490, 490, 500, 1}};
    for (const Case& c : cases) {
        SetUp();
        hold(hero().max_lv, hero().max_lv_verify, c.max_lv);
        hold(hero().lv, hero().lv_verify, c.lv);
        Glorb::reborn();
        EXPECT_EQ(hero().max_lv, c.want_max_lv) << c.lv;
        EXPECT_EQ(hero().reborn_times, c.want_reborn) << c.lv;
        EXPECT_EQ(hero().lv, 1);
    }
}

TEST_F(Hero_test, RebirthKeepsItsShareAndTheCarriedThings) {
    // 10 unspent, 10 on HP, 10 on ATK: 30 earned, 1 kept.
    hold(hero().ap, hero().ap_verify, 10);
    hold(hero().max_hp, hero().max_hp_verify, 3500);
    hold(hero().atk, hero().atk_verify, 350);
    hold(hero().max_shield, hero().max_shield_verify, 40);
    hold(hero().lv, hero().lv_verify, 25);
    hold(hero().tier, hero().tier_verify, 3);
    hero().max_tier = 3;
    hero().typee = 4;
    hero().eq_2 = 5;
    Glorb::set_exp(900);
    // The kept skills sit among dropped ones: 6, 62 and 1 must go, while 80 and 78 stay in this
    // order, each with its switch as it was.
    learn(6, true);
    learn(80, false);  // bought, switched off
    learn(62, true);
    learn(78, true);   // bought, switched on
    learn(1, true);
    ASSERT_EQ(Glorb::get_now_reserved_ap(), 1);

    Glorb::reborn();
    const c_glorb& g = hero();
    // The kept point opens the new life and is also recorded in reserved_ap, so earned is 1 - 1 =
    // 0 and the same point does not count again.
    EXPECT_EQ(g.ap, 1);
    EXPECT_EQ(g.reserved_ap, 1);
    EXPECT_EQ(Glorb::get_now_reserved_ap(), 0);
    EXPECT_EQ(g.lv, 1);
    EXPECT_EQ(g.expp, 0);
    EXPECT_EQ(g.tier, 0);
    EXPECT_EQ(g.max_tier, 3);
    EXPECT_EQ(g.max_hp, 3000);
    EXPECT_EQ(g.hp, 3000);
    EXPECT_EQ(g.atk, 300);
    EXPECT_EQ(g.def, 300);
    EXPECT_EQ(g.max_shield, 10);
    EXPECT_EQ(g.shield, 10);
    EXPECT_EQ(g.max_lv, 40);
    EXPECT_EQ(g.typee, 4);
    EXPECT_EQ(g.eq_2, 5);  // the stone lists re-point the slots, not the hero
    EXPECT_EQ(skill_ids(), (std::vector<int32_t>{80, 78}));
    EXPECT_FALSE(g.skill_arr[1].active_yn);
    EXPECT_TRUE(g.skill_arr[2].active_yn);
    EXPECT_EQ(g.skill_arr[0].idd, 0);
    EXPECT_TRUE(Glorb::verify_skills_yn());
    EXPECT_FALSE(Data::black_yn);
}

TEST_F(Hero_test, FormsOpenAtEachHundredOfTheBestLevel) {
    // An exact hundred opens form best / 100 + 1: 100 gives 2, 700 gives 8, 1400 gives 15. 150 is
    // not an exact hundred, 1500 would be form 16, past the last one, and 0 and -100 open nothing
    // although they divide evenly.
    const std::pair<int32_t, int32_t> cases[] = {{99, 0},   {100, 2},   {150, 0},  {700, 8},
                                                 {1400, 15}, {1500, 0}, {0, 0},    {-100, 0}};
    for (auto [best, form] : cases) {
        SetUp();
        EXPECT_EQ(Glorb::open_form_for_best_lv(best), form) << best;
        if (form) {
            EXPECT_TRUE(Glorb::glorb_type_open_yn_arr[size_t(form)]);
            EXPECT_TRUE(Glorb::glorb_type_open_new_yn_arr[size_t(form)]);
            EXPECT_EQ(Glorb::open_form_for_best_lv(best), 0) << "opened twice";
        }
    }
    // Short flag lists (a damaged save) are never read past their end.
    Glorb::glorb_type_open_yn_arr.resize(3);
    // 500 asks for form 6, but the list now ends at index 2, so the limit has to come from its
    // real length.
    EXPECT_EQ(Glorb::open_form_for_best_lv(500), 0);
}

TEST_F(Hero_test, SkillEntryChecks) {
    learn(58, true);
    EXPECT_TRUE(Glorb::verify_skill_yn(1));
    EXPECT_EQ(Glorb::get_skills_verify(1), hero().skill_arr[1].verifyy);
    // An index outside the list fails the check, and get_skills_verify answers 0 for it; neither
    // may read the list there.
    EXPECT_FALSE(Glorb::verify_skill_yn(2));
    EXPECT_FALSE(Glorb::verify_skill_yn(-1));
    EXPECT_EQ(Glorb::get_skills_verify(9), 0);
    hero().skill_arr[1].idd = 80;  // edited without a new check value
    EXPECT_FALSE(Glorb::verify_skill_yn(1));
    EXPECT_FALSE(Glorb::verify_skills_yn());
}

TEST_F(Hero_test, SkillChecksHoldWhereverAnEntryMoves) {
    // Check values as every earlier build stored them in saves: one per skill id, whatever the
    // entry's place. An entry that evolution or a rebirth moves must still pass, and so must the
    // saves already written.
    const std::pair<int32_t, int32_t> stored[] = {{0, 447896092}, {6, 601903181}, {62, 693711057},
                                                  {80, 1131387556}, {1, 1978003282}, {64, 1617422334}};
    // Compared with literal numbers, so a changed check formula fails here instead of rejecting
    // skills in existing saves.
    for (auto [id, check] : stored) EXPECT_EQ(Glorb::skill_verify(id), check) << id;

    struct Case {
        const char* what;
        std::vector<int32_t> ids;  // from entry 1, each with its stored check value
        int32_t tier;
        void (*act)();
        std::vector<int32_t> want;
    };
    // Example for the first row: way 1 takes 1 out of {80, 1, 6, 62} and appends 1 and 64, so 6
    // and 62 each move up one place. A check value tied to the position would now fail for both.
    const Case cases[] = {
        {"evolution takes an entry from the middle", {80, 1, 6, 62}, 1,
         [] { ASSERT_TRUE(Evo::take_way(1)); },  // tier 2 way 1: 1 (1's family) and 64
         {80, 6, 62, 1, 64}},
        {"evolution takes the first entry", {62, 80, 6}, 5,
         [] { ASSERT_TRUE(Evo::take_way(1)); },  // tier 6 way 1: 3 and 63
         {80, 6, 3, 63}},
        {"a rebirth drops the evolution skills around a bought one", {6, 62, 80, 1, 64}, 2,
         [] { Glorb::reborn(); }, {80}},
        {"a bought skill appended after the list shrank", {6, 62}, 0,
         [] {
             c_skill s;
             s.idd = 78;
             s.verifyy = Glorb::skill_verify(78);
             // The + 1 skips the placeholder. Id 6 goes, 62 moves up to index 1, and 78 lands at
             // index 2, where 62 stood.
             hero().skill_arr.erase(hero().skill_arr.begin() + 1);
             hero().skill_arr.push_back(s);
         },
         {62, 78}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        for (int32_t id : c.ids) {
            c_skill s;
            s.idd = id;
            s.verifyy = 0;
            for (auto [sid, check] : stored)
                if (sid == id) s.verifyy = check;
            if (s.verifyy == 0) s.verifyy = core::verify_code(id);
            s.active_yn = true;
            hero().skill_arr.push_back(s);
        }
        hold(hero().tier, hero().tier_verify, c.tier);
        c.act();
        EXPECT_EQ(skill_ids(), c.want);
        EXPECT_TRUE(Glorb::verify_skills_yn());
        for (size_t i = 0; i < hero().skill_arr.size(); ++i)
            EXPECT_EQ(Glorb::get_skills_verify(int32_t(i)), hero().skill_arr[i].verifyy) << i;
        // The moved list still evolves: the check before an evolution passes.
        EXPECT_TRUE(Evo::take_way(2));
        EXPECT_FALSE(Data::black_yn);
    }
}
