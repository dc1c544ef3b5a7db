#include <set>

#include "core/lang.h"
#include "hero_fixture.h"

TEST_F(Hero_test, SkillTableHasOneRowPerIdFromOne) {
    ASSERT_EQ(Skill::base_skill_arr.size(), 83u);
    std::set<int32_t> bought, evolution_types, bought_types;
    for (int32_t id = 1; id <= 82; ++id) {
        const c_base_skill& r = Skill::row(id);
        EXPECT_EQ(r.idd, id);
        EXPECT_GE(r.star, 1);
        EXPECT_LE(r.star, 5);
        EXPECT_EQ(r.num_type == 0, r.num == 0) << id;
        (r.sale_type == 1 ? bought_types : evolution_types).insert(r.effect_type);
        if (r.sale_type == 1) bought.insert(id);
    }
    EXPECT_EQ(bought, (std::set<int32_t>{39, 75, 76, 77, 78, 79, 80, 81, 82}));
    EXPECT_EQ(evolution_types.size(), 29u);  // 1-8 and 10-30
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
        EXPECT_EQ(r.num, c.num) << c.id;
    }
}

TEST_F(Hero_test, SkillTextsFollowTheLanguage) {
    auto names = Lang::text_skill_name_arr;
    auto dscs = Lang::text_skill_dsc_arr;
    Lang::text_skill_name_arr.assign(83, "");
    Lang::text_skill_dsc_arr.assign(83, "");
    Lang::text_skill_name_arr[7] = "zh seven";
    Lang::text_skill_dsc_arr[7] = "zh dsc";
    Skill::set_base_skill();
    EXPECT_EQ(Skill::row(7).namee, "zh seven");
    EXPECT_EQ(Skill::row(7).dsc, "zh dsc");

    Lang::text_skill_name_arr[7] = "en seven";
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
            EXPECT_NE(a.effect_type, b.effect_type) << t << "/" << w;
            seen.insert(way[1]);
            seen.insert(way[2]);
        }
    }
    EXPECT_EQ(seen.size(), 72u);
    EXPECT_EQ(seen.count(33), 0u);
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
    EXPECT_EQ(skill_ids(), (std::vector<int32_t>{62, 1, 64, 7, 50}));
    EXPECT_EQ(hero().tier, 3);
    EXPECT_EQ(hero().max_tier, 3);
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
    ASSERT_TRUE(Evo::take_way(1));  // tier 6 way 1: 3, 63
    EXPECT_EQ(skill_ids(), (std::vector<int32_t>{80, 6, 3, 63}));

    // After a rebirth max_tier follows only once tier passes it.
    SetUp();
    hero().max_tier = 2;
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
    EXPECT_FALSE(Data::black_yn);
}

TEST_F(Hero_test, EvolutionRefusesATamperedSkillListOrTier) {
    learn(6, true);
    hero().skill_arr[1].idd = 10;  // edited, check value left behind
    EXPECT_FALSE(Evo::take_way(1));
    EXPECT_TRUE(Data::black_yn);
    EXPECT_EQ(skill_ids(), std::vector<int32_t>{10});
    EXPECT_EQ(hero().tier, 0);

    SetUp();
    hero().tier_verify ^= 1;
    EXPECT_FALSE(Evo::take_way(1));
    EXPECT_TRUE(Data::black_yn);
    EXPECT_TRUE(skill_ids().empty());
}
