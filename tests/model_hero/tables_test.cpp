/*
 * Pins down the skill and evolution tables and the way an evolution step changes the hero's skill
 * list. Rows are addressed by one-based id, tier and way, with entry 0 as a filler, and a way's
 * two numbers are skill ids that lead back into the skill table. The effect type read there is the
 * family by which a newly granted skill replaces a held one. The later tests drive this through
 * take_way, which moves the tier up by one per accepted call and refuses a bad way or a failed
 * check value.
 */
#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "core/lang.h"
#include "hero_fixture.h"

TEST_F(Hero_test, SkillTableHasOneRowPerIdFromOne) {
    ASSERT_EQ(Skill::base_skill_arr.size(), 83u);
    // The two type sets are compared after the loop to show that bought skills and evolution
    // skills have no effect type in common.
    std::set<int32_t> bought, evolution_types, bought_types;
    for (int32_t id = 1; id <= 82; ++id) {
        const c_base_skill& r = Skill::row(id);
        EXPECT_EQ(r.idd, id);
        EXPECT_GE(r.star, 1);
        EXPECT_LE(r.star, 5);
        // A row without a number type must carry no number, and a row with one must carry a number
        // other than 0; either half alone is a mismatch.
        EXPECT_EQ(r.num_type == 0, r.num == 0) << id;
        (r.sale_type == 1 ? bought_types : evolution_types).insert(r.effect_type);
        if (r.sale_type == 1) bought.insert(id);
    }
    EXPECT_EQ(bought, (std::set<int32_t>{39, 75, 76, 77, 78, 79, 80, 81, 82}));
    EXPECT_EQ(evolution_types.size(), 29u);  // 1-8 and 10-30
    // Evolution replaces by effect type, so a type shared by both groups would blur which skill a
    // way pushes out. A later test relies on bought skill 80 staying through an evolution.
    for (int32_t t : bought_types) EXPECT_EQ(evolution_types.count(t), 0u) << t;

    // Outside the table: the empty row, which matches no family.
    for (int32_t id : {0, -1, 83, 1 << 30}) {
        EXPECT_EQ(Skill::row(id).idd, 0);
        EXPECT_EQ(Skill::row(id).effect_type, 0);
    }
}

TEST_F(Hero_test, SkillRowsCarryTheirFigures) {
    struct Case {
        int32_t id, star, sale_type, effect_type, num_type;
        double num;
    };
    const Case cases[] = {
        {1, 1, 0, 1, 1, 2},     {5, 5, 0, 1, 1, 10},    {6, 1, 0, 2, 2, 10},  {15, 5, 0, 3, 2, 17},
        {25, 5, 0, 5, 2, 100},  {31, 3, 0, 7, 2, 30},   {33, 5, 0, 7, 2, 100}, {38, 5, 0, 8, 2, 50},
        {39, 5, 1, 9, 2, 25},   {41, 5, 0, 11, 0, 0},   {45, 4, 0, 14, 0, 0}, {49, 4, 0, 16, 0, 0},
        {52, 4, 0, 17, 2, 3},   {55, 5, 0, 18, 2, 60},  {61, 4, 0, 23, 2, 60}, {67, 4, 0, 26, 2, 50},
        {70, 5, 0, 27, 0, 0},   {72, 4, 0, 28, 2, 2},   {73, 5, 0, 29, 0, 0}, {74, 5, 0, 30, 2, 15},
        {76, 5, 1, 32, 2, 200}, {78, 5, 1, 34, 2, 150}, {82, 5, 1, 38, 2, 20},
    };
    for (const Case& c : cases) {
        const c_base_skill& r = Skill::row(c.id);
        EXPECT_EQ(r.star, c.star) << c.id;
        EXPECT_EQ(r.sale_type, c.sale_type) << c.id;
        EXPECT_EQ(r.effect_type, c.effect_type) << c.id;
        EXPECT_EQ(r.num_type, c.num_type) << c.id;
        // Comparing doubles exactly is fine here, because the figures are whole numbers that a
        // double holds without rounding.
        EXPECT_EQ(r.num, c.num) << c.id;
    }
}

TEST_F(Hero_test, EverySkillRowHoldsItsFigures) {
    struct Row {
        int32_t id, star, sale_type, effect_type, num_type;
        double num;
    };
    const Row rows[] = {
        {1, 1, 0, 1, 1, 2}, {2, 2, 0, 1, 1, 4}, {3, 3, 0, 1, 1, 6}, {4, 4, 0, 1, 1, 8},
        {5, 5, 0, 1, 1, 10}, {6, 1, 0, 2, 2, 10}, {7, 2, 0, 2, 2, 20}, {8, 3, 0, 2, 2, 30},
        {9, 4, 0, 2, 2, 40}, {10, 5, 0, 2, 2, 50}, {11, 1, 0, 3, 2, 5}, {12, 2, 0, 3, 2, 8},
        {13, 3, 0, 3, 2, 11}, {14, 4, 0, 3, 2, 14}, {15, 5, 0, 3, 2, 17}, {16, 1, 0, 4, 2, 5},
        {17, 2, 0, 4, 2, 10}, {18, 3, 0, 4, 2, 15}, {19, 4, 0, 4, 2, 20}, {20, 5, 0, 4, 2, 25},
        {21, 1, 0, 5, 2, 20}, {22, 2, 0, 5, 2, 40}, {23, 3, 0, 5, 2, 60}, {24, 4, 0, 5, 2, 80},
        {25, 5, 0, 5, 2, 100}, {26, 1, 0, 6, 2, 3}, {27, 2, 0, 6, 2, 6}, {28, 3, 0, 6, 2, 9},
        {29, 4, 0, 6, 2, 12}, {30, 5, 0, 6, 2, 15}, {31, 3, 0, 7, 2, 30}, {32, 4, 0, 7, 2, 60},
        {33, 5, 0, 7, 2, 100}, {34, 1, 0, 8, 2, 10}, {35, 2, 0, 8, 2, 20}, {36, 3, 0, 8, 2, 30},
        {37, 4, 0, 8, 2, 40}, {38, 5, 0, 8, 2, 50}, {39, 5, 1, 9, 2, 25}, {40, 5, 0, 10, 2, 50},
        {41, 5, 0, 11, 0, 0}, {42, 5, 0, 12, 2, 30}, {43, 5, 0, 13, 2, 100}, {44, 2, 0, 14, 0, 0},
        {45, 4, 0, 14, 0, 0}, {46, 2, 0, 15, 0, 0}, {47, 4, 0, 15, 0, 0}, {48, 2, 0, 16, 0, 0},
        {49, 4, 0, 16, 0, 0}, {50, 2, 0, 17, 2, 1}, {51, 3, 0, 17, 2, 2}, {52, 4, 0, 17, 2, 3},
        {53, 1, 0, 18, 2, 20}, {54, 3, 0, 18, 2, 40}, {55, 5, 0, 18, 2, 60}, {56, 5, 0, 19, 2, 100},
        {57, 2, 0, 20, 2, 10}, {58, 2, 0, 21, 2, 10}, {59, 2, 0, 22, 2, 10}, {60, 3, 0, 23, 2, 40},
        {61, 4, 0, 23, 2, 60}, {62, 1, 0, 24, 2, 3}, {63, 3, 0, 24, 2, 6}, {64, 1, 0, 25, 2, 5},
        {65, 3, 0, 25, 2, 10}, {66, 1, 0, 26, 2, 15}, {67, 4, 0, 26, 2, 50}, {68, 1, 0, 27, 0, 0},
        {69, 3, 0, 27, 0, 0}, {70, 5, 0, 27, 0, 0}, {71, 1, 0, 28, 2, 1}, {72, 4, 0, 28, 2, 2},
        {73, 5, 0, 29, 0, 0}, {74, 5, 0, 30, 2, 15}, {75, 5, 1, 31, 2, 30}, {76, 5, 1, 32, 2, 200},
        {77, 5, 1, 33, 2, 50}, {78, 5, 1, 34, 2, 150}, {79, 5, 1, 35, 2, 100}, {80, 5, 1, 36, 2, 100},
        {81, 5, 1, 37, 2, 100}, {82, 5, 1, 38, 2, 20},
    };
    // The loop checks just the rows listed above, so a line dropped from the list would go
    // unnoticed without this count.
    ASSERT_EQ(std::size(rows), 82u);
    for (const Row& w : rows) {
        const c_base_skill& r = Skill::row(w.id);
        SCOPED_TRACE(w.id);
        EXPECT_EQ(r.idd, w.id);
        EXPECT_EQ(r.star, w.star);
        EXPECT_EQ(r.sale_type, w.sale_type);
        EXPECT_EQ(r.effect_type, w.effect_type);
        EXPECT_EQ(r.num_type, w.num_type);
        EXPECT_EQ(r.num, w.num);
    }
}

TEST_F(Hero_test, EveryEvolutionWayGrantsItsPair) {
    // First and second skill of each way with the effect types they carry, tier by tier.
    struct Way {
        int32_t first, second, first_type, second_type;
    };
    // This array counts tiers and ways from 0 while the game's table counts from 1, hence the t -
    // 1 and w - 1 below. Tier 3 way 2, for example, is ways[2][1], skills 17 and 57.
    const Way ways[10][4] = {
        {{6, 62, 2, 24}, {16, 68, 4, 27}, {11, 64, 3, 25}, {21, 66, 5, 26}},
        {{1, 64, 1, 25}, {34, 71, 8, 28}, {53, 62, 18, 24}, {26, 68, 6, 27}},
        {{7, 50, 2, 17}, {17, 57, 4, 20}, {12, 31, 3, 7}, {22, 59, 5, 22}},
        {{2, 44, 1, 14}, {35, 69, 8, 27}, {48, 58, 16, 21}, {27, 46, 6, 15}},
        {{8, 65, 2, 25}, {18, 60, 4, 23}, {13, 54, 3, 18}, {23, 63, 5, 24}},
        {{3, 63, 1, 24}, {36, 32, 8, 7}, {51, 65, 17, 25}, {28, 69, 6, 27}},
        {{9, 61, 2, 23}, {19, 72, 4, 28}, {14, 47, 3, 15}, {24, 67, 5, 26}},
        {{4, 70, 1, 27}, {37, 45, 8, 14}, {55, 49, 18, 16}, {29, 52, 6, 17}},
        {{10, 30, 2, 6}, {20, 73, 4, 29}, {15, 70, 3, 27}, {25, 74, 5, 30}},
        {{5, 43, 1, 13}, {38, 42, 8, 12}, {40, 56, 10, 19}, {30, 41, 6, 11}},
    };
    // Highest id and star seen so far in each effect type, climbing the tiers.
    std::map<int32_t, std::pair<int32_t, int32_t>> best;
    for (int32_t t = 1; t <= 10; ++t) {
        for (int32_t w = 1; w <= 4; ++w) {
            const Way& want = ways[t - 1][w - 1];
            SCOPED_TRACE(std::to_string(t) + "/" + std::to_string(w));
            EXPECT_EQ(Evo::base_evo_arr[size_t(t)][size_t(w)],
                      (std::vector<int32_t>{0, want.first, want.second}));
            EXPECT_EQ(Skill::row(want.first).effect_type, want.first_type);
            EXPECT_EQ(Skill::row(want.second).effect_type, want.second_type);
        }
        // A replacement never lowers a family: check after the whole tier is seen.
        for (int32_t w = 1; w <= 4; ++w)
            for (int32_t id : {ways[t - 1][w - 1].first, ways[t - 1][w - 1].second}) {
                // Equal ids are allowed because neighbouring tiers may grant the same skill: 62
                // comes at tier 1 and again at tier 2. A real step up is 31 at tier 3 followed by
                // 32 at tier 6, both type 7, with stars 3 and 4.
                const c_base_skill& r = Skill::row(id);
                // A plain lookup, since indexing the map would insert a zero pair for a type that
                // has not been seen yet.
                auto it = best.find(r.effect_type);
                if (it != best.end()) {
                    EXPECT_GE(id, it->second.first) << "type " << r.effect_type;
                    EXPECT_GE(r.star, it->second.second) << "type " << r.effect_type;
                }
            }
        // The records are raised in a second pass, so ways of one tier are not measured against
        // each other. One accepted step takes one way, so a hero doesn't climb between them.
        for (int32_t w = 1; w <= 4; ++w)
            for (int32_t id : {ways[t - 1][w - 1].first, ways[t - 1][w - 1].second}) {
                const c_base_skill& r = Skill::row(id);
                // Indexing creates a pair of zeros for a new type, which the first id and star
                // then replace.
                auto& b = best[r.effect_type];
                b.first = std::max(b.first, id);
                b.second = std::max(b.second, r.star);
            }
    }
}

TEST_F(Hero_test, SkillTextsFollowTheLanguage) {
    // Copies of the shared language tables, put back at the end so that the made-up texts don't
    // stay in them for other tests.
    auto names = Lang::text_skill_name_arr;
    auto dscs = Lang::text_skill_dsc_arr;
    Lang::text_skill_name_arr.assign(83, "");
    Lang::text_skill_dsc_arr.assign(83, "");
    Lang::text_skill_name_arr[7] = "zh seven";
    Lang::text_skill_dsc_arr[7] = "zh dsc";
    // Rebuilding the table is the step that brings changed texts into the rows, so it follows each
    // edit of the language tables.
    Skill::set_base_skill();
    EXPECT_EQ(Skill::row(7).namee, "zh seven");
    EXPECT_EQ(Skill::row(7).dsc, "zh dsc");

    Lang::text_skill_name_arr[7] = "en seven";
    // Entries 0 to 4 remain, so id 7 lies past the end of the descriptions while its name is still
    // there. The figures don't depend on the texts, and num stays 20.
    Lang::text_skill_dsc_arr.resize(5);  // a short table gives empty texts, never a bad read
    Skill::set_base_skill();
    EXPECT_EQ(Skill::row(7).namee, "en seven");
    EXPECT_EQ(Skill::row(7).dsc, "");
    EXPECT_EQ(Skill::row(7).num, 20);
    Lang::text_skill_name_arr = names;
    Lang::text_skill_dsc_arr = dscs;
}

TEST_F(Hero_test, EvolutionTableShape) {
    ASSERT_EQ(Evo::base_evo_arr.size(), 11u);
    EXPECT_EQ(Evo::base_evo_arr[0], (std::vector<std::vector<int32_t>>{{0}}));
    std::set<int32_t> seen;
    for (int32_t t = 1; t <= 10; ++t) {
        // Sizes are asserted before the entries are indexed, so a table of the wrong shape ends
        // the test instead of being read out of range.
        ASSERT_EQ(Evo::base_evo_arr[size_t(t)].size(), 5u);
        EXPECT_EQ(Evo::base_evo_arr[size_t(t)][0], std::vector<int32_t>{0});
        for (int32_t w = 1; w <= 4; ++w) {
            const auto& way = Evo::base_evo_arr[size_t(t)][size_t(w)];
            ASSERT_EQ(way.size(), 3u);
            EXPECT_EQ(way[0], 0);
            const c_base_skill &a = Skill::row(way[1]), &b = Skill::row(way[2]);
            EXPECT_EQ(a.sale_type, 0);
            EXPECT_EQ(b.sale_type, 0);
            EXPECT_GT(a.idd, 0);
            EXPECT_GT(b.idd, 0);
            // With two skills of one family in a way, the replacement rule could let the second
            // push out the first, and the step would leave a single skill.
            EXPECT_NE(a.effect_type, b.effect_type) << t << "/" << w;
            seen.insert(way[1]);
            seen.insert(way[2]);
        }
    }
    // Ten tiers of four ways grant 80 skills, and eight of them (30, 62 to 65 and 68 to 70) come
    // twice, which leaves 72. The table has 73 skills that aren't bought, and 33 is the one no way
    // grants.
    EXPECT_EQ(seen.size(), 72u);
    EXPECT_EQ(seen.count(33), 0u);
    // The arguments are tier, way and position within the way, each counted from 1. Anything
    // outside the table gives 0, which is no skill id.
    EXPECT_EQ(Evo::way_skill(10, 4, 2), 41);
    EXPECT_EQ(Evo::way_skill(11, 1, 1), 0);
    EXPECT_EQ(Evo::way_skill(1, 5, 1), 0);
    EXPECT_EQ(Evo::way_skill(1, 1, 3), 0);
}

TEST_F(Hero_test, EvolutionReplacesTheSameFamilyAndAppends) {
    ASSERT_TRUE(Evo::take_way(1));
    ASSERT_TRUE(Evo::take_way(1));
    EXPECT_EQ(skill_ids(), (std::vector<int32_t>{6, 62, 1, 64}));
    ASSERT_TRUE(Evo::take_way(1));
    // Tier 3 way 1 grants 7 and 50. Skill 7 has type 2 like the held 6, so 6 leaves and the new
    // skill goes to the end instead of taking the old position.
    EXPECT_EQ(skill_ids(), (std::vector<int32_t>{62, 1, 64, 7, 50}));
    EXPECT_EQ(hero().tier, 3);
    EXPECT_EQ(hero().max_tier, 3);
    // Starts at 1 because entry 0 of the skill list is a placeholder and not a learned skill.
    for (size_t i = 1; i < hero().skill_arr.size(); ++i) {
        EXPECT_TRUE(hero().skill_arr[i].active_yn);
        EXPECT_TRUE(hero().skill_arr[i].new_yn);
    }
    EXPECT_TRUE(Glorb::verify_skills_yn());
    EXPECT_TRUE(core::verify_ok(hero().tier, hero().tier_verify));
}

TEST_F(Hero_test, EvolutionEdgeCases) {
    // Skill 30 granted twice (tier 9 way 1, tier 10 way 4): one 30 kept, 41 gained.
    hold(hero().tier, hero().tier_verify, 8);
    ASSERT_TRUE(Evo::take_way(1));
    ASSERT_TRUE(Evo::take_way(4));
    EXPECT_EQ(skill_ids(), (std::vector<int32_t>{10, 30, 41}));
    EXPECT_EQ(hero().tier, 10);
    EXPECT_FALSE(Evo::take_way(1));  // nothing past tier 10
    EXPECT_EQ(hero().tier, 10);

    // A held 62 leaves for 63; other families and bought skills stay.
    SetUp();
    learn(62, true);
    learn(80, false);
    learn(6, true);
    hold(hero().tier, hero().tier_verify, 5);
    // The grant of 63 has type 24, the same as 62. Skills 80 and 6 have types 36 and 2, which this
    // way does not touch, so they keep their order ahead of the new pair.
    ASSERT_TRUE(Evo::take_way(1));  // tier 6 way 1: 3, 63
    EXPECT_EQ(skill_ids(), (std::vector<int32_t>{80, 6, 3, 63}));

    // After a rebirth max_tier follows only once tier passes it.
    SetUp();
    hero().max_tier = 2;
    // Tier goes 1, 2, 3 over the three calls, and max_tier stays at 2 until the third passes it.
    ASSERT_TRUE(Evo::take_way(2));
    EXPECT_EQ(hero().max_tier, 2);
    ASSERT_TRUE(Evo::take_way(2));
    ASSERT_TRUE(Evo::take_way(2));
    EXPECT_EQ(hero().max_tier, 3);

    // Ways outside 1-4 change nothing.
    SetUp();
    EXPECT_FALSE(Evo::take_way(0));
    EXPECT_FALSE(Evo::take_way(5));
    EXPECT_EQ(hero().tier, 0);
    // A way out of range is refused as an ordinary bad argument and doesn't raise the flag that a
    // failed check value does.
    EXPECT_FALSE(Data::black_yn);
}

TEST_F(Hero_test, EvolutionRefusesATamperedSkillListOrTier) {
    learn(6, true);
    // Skill 10 is of the same family as tier 1's skill 6, so a step that went through would have
    // replaced it; finding 10 still in the list shows that nothing was changed.
    hero().skill_arr[1].idd = 10;  // edited, check value left behind
    EXPECT_FALSE(Evo::take_way(1));
    EXPECT_TRUE(Data::black_yn);
    EXPECT_EQ(skill_ids(), std::vector<int32_t>{10});
    EXPECT_EQ(hero().tier, 0);

    SetUp();
    // Flipping one bit of the check value, with tier itself untouched, is enough for a refusal.
    hero().tier_verify ^= 1;
    EXPECT_FALSE(Evo::take_way(1));
    EXPECT_TRUE(Data::black_yn);
    EXPECT_TRUE(skill_ids().empty());
}
