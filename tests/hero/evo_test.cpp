// The evolution screen: the tier and level rule, which way a row takes and how its skills
// replace held ones, what the opening unlocks and saves, the names and the skill info panel,
// and a skill list that fails its check.
#include "hero/game_evo_mc.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/data.h"
#include "core/lang.h"
#include "core/main.h"
#include "hero_screen_fixture.h"
#include "model/evo.h"
#include "model/skill.h"
#include "ui/btn_mc.h"

namespace {

using hero_test::Hero_screen_test;

// Helpers that read the evolution screen and the hero's skill list from outside. The tests set
// tier, level and skills first, since the screen is opened on that state, then tap a row's button
// and compare the list, the save log, the sounds and the popup. In these tests fun_on is 1 while
// the screen is open and 2 once it is closing.
class Evo_test : public Hero_screen_test {
protected:
    // The Evolve button of row r (1 or 2) of the page shown.
    static const plat::Node* evolve_button(const Game_evo_mc& e, int row) {
        // Takes the first Btn_mc among the cell's children, or null when the row has none. The
        // cell keeps ownership, so look the button up again after a page change.
        for (const auto& n : e.grid->cell(row)->children())
            if (dynamic_cast<const Btn_mc*>(n.get())) return n.get();
        return nullptr;
    }
    static std::vector<int32_t> skill_ids() {
        std::vector<int32_t> ids;
        // Starts at 1 because entry 0 is a placeholder. An empty result therefore means a hero
        // without skills, not an empty skill_arr.
        for (size_t i = 1; i < hero().skill_arr.size(); ++i) ids.push_back(hero().skill_arr[i].idd);
        return ids;
    }
    // The names the rows of the page show, in order.
    static std::vector<std::string> names(const Game_evo_mc& e) {
        // Two texts a row over two rows give four strings: both skills of the upper way, then both
        // of the lower.
        std::vector<std::string> out;
        for (int row = 1; row <= 2; ++row)
            for (const auto& n : e.grid->cell(row)->children())
                if (auto* t = dynamic_cast<const Text_mc*>(n.get())) out.push_back(t->str);
        return out;
    }
};

// Leaving tier t takes level 20 * t, so tier 0 evolves at level 1, tier 3 is refused at 59 and
// passes at 60, and tier 9 needs 180. At tier 10 the level no longer matters.
TEST_F(Evo_test, EvolvingNeedsTwentyLevelsATierAndStopsAtTen) {
    struct Case {
        int32_t tier, lv;
        std::string refusal;  // the popup's text, "" when it evolves
    };
    const Case cases[] = {
        {0, 1, ""},
        {3, 59, Lang::text_lv_too_low},
        {3, 60, ""},
        {9, 179, Lang::text_lv_too_low},
        {9, 180, ""},
        {10, 500, Lang::text_no_more_evo},
        {10, 199, Lang::text_no_more_evo},  // the top tier is told before the level
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("tier " + std::to_string(c.tier) + " lv " + std::to_string(c.lv));
        // The test framework runs these only once around the whole test, so each case calls them
        // itself to start from a clean hero, save log and popup.
        TearDown();
        SetUp();
        hold(hero().tier, hero().tier_verify, c.tier);
        // Kept level with the tier so that a successful evolution has to raise both.
        hero().max_tier = c.tier;
        hold(hero().lv, hero().lv_verify, c.lv);
        auto evo = open<Game_evo_mc>();
        stage.effects();
        slot().clear_log();
        ASSERT_TRUE(stage.tap(evolve_button(*evo, 1)));
        // The popup is shown by the pump, which needs the stage to move on before popup_text can
        // find it.
        stage.step(2);
        if (c.refusal.empty()) {
            EXPECT_EQ(evo->fun_on, 2);
            EXPECT_EQ(hero().tier, c.tier + 1);
            EXPECT_EQ(hero().max_tier, c.tier + 1);
            EXPECT_EQ(stage.effects(), std::vector<std::string>{"sud_manyhappen"});
            EXPECT_TRUE(slot().wrote("glorb"));
            EXPECT_GE(slot().flushes, 1);
            EXPECT_EQ(popup_text(), "");
        } else {
            EXPECT_EQ(evo->fun_on, 1) << "the screen stays";
            EXPECT_EQ(hero().tier, c.tier);
            EXPECT_EQ(popup_text(), c.refusal);
            EXPECT_FALSE(slot().wrote("glorb"));
            EXPECT_EQ(skill_ids(), std::vector<int32_t>{});
        }
    }
}

// The way is (page - 1) * 2 + row, so page 2 row 1 is way 3. Each granted skill first removes a
// held one of its own kind and is then appended, which is why the expected lists end with the two
// new ids.
TEST_F(Evo_test, ARowTakesTheWayOfItsPageAndEachSkillReplacesOneOfItsKind) {
    struct Case {
        const char* what;
        int32_t tier;
        std::vector<std::pair<int32_t, bool>> held;  // id, switched on
        int page, row;
        std::vector<int32_t> want;
    };
    const Case cases[] = {
        {"page 1 row 1 is way 1", 0, {}, 1, 1, {6, 62}},
        {"page 1 row 2 is way 2", 0, {}, 1, 2, {16, 68}},
        {"page 2 row 1 is way 3", 0, {}, 2, 1, {11, 64}},
        {"page 2 row 2 is way 4", 0, {}, 2, 2, {21, 66}},
        // Tier 6 way 1 grants 3 and 63: 63 takes the place of 62 at entry 2, the entries behind
        // it move up, and both new skills come last. The bought 80 stays.
        {"a held skill of the same kind leaves", 5, {{80, false}, {62, true}, {6, true}}, 1, 1,
         {80, 6, 3, 63}},
        // Tier 2 way 4 grants 26 and 68: 68 replaces the held 70 of its kind, switched off or not.
        {"a switched-off skill of the kind leaves too", 1, {{70, false}, {1, true}}, 2, 2,
         {1, 26, 68}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        hold(hero().tier, hero().tier_verify, c.tier);
        // High enough for every tier in the table, so the level rule never interferes.
        hold(hero().lv, hero().lv_verify, 200);
        for (auto [id, on] : c.held) learn(id, on);
        auto evo = open<Game_evo_mc>();
        if (c.page == 2) {
            ASSERT_TRUE(stage.tap(evo->grid->arrow_r.get()));
        }
        // The button is looked up only now, after any page change, so it belongs to the page being
        // shown.
        ASSERT_TRUE(stage.tap(evolve_button(*evo, c.row)));
        EXPECT_EQ(skill_ids(), c.want);
        const auto& skills = hero().skill_arr;
        // The last two entries are the granted skills. They have to arrive switched on, marked new
        // and with a valid check value, whatever state the skill they replaced was in.
        for (size_t i = skills.size() - 2; i < skills.size(); ++i) {
            EXPECT_TRUE(skills[i].active_yn) << i;
            EXPECT_TRUE(skills[i].new_yn) << i;
            EXPECT_TRUE(Glorb::verify_skill_yn(int32_t(i))) << i;
        }
        // True only for the case with 80, whose first held skill is switched off and survives at
        // entry 1. In the case with 70 the first wanted id is 1, so the check is skipped.
        if (!c.held.empty() && !c.held[0].second && c.want[0] == c.held[0].first) {
            EXPECT_FALSE(skills[1].active_yn) << "a bought skill keeps its switch";
        }
        EXPECT_FALSE(Data::black_yn);
    }
}

// The tier goes 2 to 3, 4 and 5 while max_tier starts at 4, so it reads 4, 4 and only then 5.
// Level 100 covers all three steps, which need 40, 60 and 80.
TEST_F(Evo_test, AfterARebirthTheHighestTierFollowsOnlyOnceItIsPassed) {
    hero().max_tier = 4;
    hold(hero().tier, hero().tier_verify, 2);
    hold(hero().lv, hero().lv_verify, 100);
    for (int32_t want : {4, 4, 5}) {
        auto evo = open<Game_evo_mc>();
        ASSERT_TRUE(stage.tap(evolve_button(*evo, 1)));
        EXPECT_EQ(hero().max_tier, want) << "tier " << hero().tier;
    }
}

TEST_F(Evo_test, OpeningUnlocksTheHubAndPlaysSceneFourOnce) {
    struct Case {
        int32_t seen;
        bool scene_running, want_scene;
    };
    for (const Case& c : {Case{0, false, true}, Case{1, false, false}, Case{0, true, false}}) {
        SCOPED_TRACE(std::to_string(c.seen) + (c.scene_running ? " with a scene running" : ""));
        TearDown();
        SetUp();
        // Has to follow SetUp, which marks every scene as seen. The scene starts only if this
        // entry is 0 and no other scene is running.
        Main::new_event_arr[4] = c.seen;
        Main::msg_on = c.scene_running;
        slot().clear_log();
        // Built directly and not through open, which would step the stage. The checks below see
        // what the constructor alone has done.
        Game_evo_mc evo;
        EXPECT_EQ(Main::sp_event_arr[1], 1);
        EXPECT_TRUE(slot().wrote("sp_event_arr"));
        EXPECT_EQ(slot().flushes, 0) << "the next flush stores the flag";
        EXPECT_EQ(Game_run_popups::Msg_many->msg_on == 1, c.want_scene);
        if (c.want_scene) {
            EXPECT_EQ(Game_run_popups::Msg_many->msg_num, 4);
            EXPECT_TRUE(Main::msg_on);
        }
    }
}

TEST_F(Evo_test, NamesTheNextTiersSkillsOrDashesAtTheTop) {
    hold(hero().tier, hero().tier_verify, 4);
    auto evo = open<Game_evo_mc>();
    // Tier 4 is held, so the rows offer the skills of tier 5: ways 1 and 2 on the first page, 3
    // and 4 on the second.
    auto name = [](int way, int slot) { return Skill::row(Evo::way_skill(5, way, slot)).namee; };
    EXPECT_EQ(names(*evo), (std::vector<std::string>{name(1, 1), name(1, 2), name(2, 1), name(2, 2)}));
    ASSERT_TRUE(stage.tap(evo->grid->arrow_r.get()));
    EXPECT_EQ(names(*evo), (std::vector<std::string>{name(3, 1), name(3, 2), name(4, 1), name(4, 2)}));
    // The old screen leaves the stage before the next is built. Assigning over it would construct
    // the second screen while the first was still there.
    evo.reset();

    hold(hero().tier, hero().tier_verify, 10);
    evo = open<Game_evo_mc>();
    const std::vector<std::string> dashes(4, "----");
    EXPECT_EQ(names(*evo), dashes);
    stage.effects();
    ASSERT_TRUE(stage.tap_text("----"));
    EXPECT_FALSE(evo->show_skill_dsc_yn()) << "a dash opens nothing";
    EXPECT_EQ(stage.effects(), std::vector<std::string>{});
    ASSERT_TRUE(stage.tap(evo->grid->arrow_r.get()));
    EXPECT_EQ(names(*evo), dashes);
}

TEST_F(Evo_test, ANameShowsItsSkillUntilAnotherNameThePageOrTheEnd) {
    auto evo = open<Game_evo_mc>();
    // Ways 1 and 2 share the first page, so both names can be tapped without turning it.
    const int32_t first = Evo::way_skill(1, 1, 1), second = Evo::way_skill(1, 2, 2);
    stage.effects();
    ASSERT_TRUE(stage.tap_text(Skill::row(first).namee));
    ASSERT_TRUE(evo->show_skill_dsc_yn());
    EXPECT_EQ(stage.effects(), std::vector<std::string>{"sud_ok"});
    EXPECT_TRUE(stage.text(Skill::row(first).dsc));

    ASSERT_TRUE(stage.tap_text(Skill::row(second).namee));
    EXPECT_FALSE(stage.text(Skill::row(first).dsc)) << "one panel at a time";
    EXPECT_TRUE(stage.text(Skill::row(second).dsc));

    // The arrows and buttons keep working under it; a page change closes it.
    stage.effects();
    ASSERT_TRUE(stage.tap(evo->grid->arrow_l.get()));
    EXPECT_TRUE(evo->show_skill_dsc_yn()) << "no page before the first";
    EXPECT_EQ(stage.effects(), std::vector<std::string>{});
    ASSERT_TRUE(stage.tap(evo->grid->arrow_r.get()));
    EXPECT_FALSE(evo->show_skill_dsc_yn());
    EXPECT_EQ(evo->grid->page(), 2);
    EXPECT_EQ(stage.effects(), std::vector<std::string>{"sud_ok"});
    ASSERT_TRUE(stage.tap(evo->grid->arrow_r.get()));
    EXPECT_EQ(evo->grid->page(), 2) << "no page after the second";
    EXPECT_EQ(stage.effects(), std::vector<std::string>{});

    // The close X takes the panel with the screen and saves nothing.
    ASSERT_TRUE(stage.tap_text(Skill::row(Evo::way_skill(1, 3, 1)).namee));
    slot().clear_log();
    ASSERT_TRUE(stage.tap(evo->btn_x.get()));
    EXPECT_EQ(evo->fun_on, 2);
    EXPECT_FALSE(evo->show_skill_dsc_yn());
    // Nothing has emptied the list since the last check, so it holds the name's sud_ok as well as
    // the sud_cancel of the X.
    EXPECT_EQ(stage.effects(), (std::vector<std::string>{"sud_ok", "sud_cancel"}));
    EXPECT_EQ(slot().flushes, 0);
    EXPECT_EQ(hero().tier, 0);
}

TEST_F(Evo_test, ASkillListThatFailsItsCheckStopsTheEvolutionSilently) {
    learn(6, true);
    // The entry keeps the check value made for 6, so the list no longer verifies.
    hero().skill_arr[1].idd = 10;  // edited without its check value
    auto evo = open<Game_evo_mc>();
    stage.effects();
    // At tier 0 no level is needed, so only the failed check can stop this evolution.
    ASSERT_TRUE(stage.tap(evolve_button(*evo, 1)));
    stage.step(2);
    EXPECT_EQ(evo->fun_on, 1);
    EXPECT_EQ(hero().tier, 0);
    // The refusal is complete: no tier gained, no skill added and the altered entry left as it
    // was. Unlike a refusal for level or top tier it shows no popup, and the only trace is
    // black_yn.
    EXPECT_EQ(skill_ids(), std::vector<int32_t>{10});
    EXPECT_TRUE(Data::black_yn);
    EXPECT_EQ(stage.effects(), std::vector<std::string>{});
    EXPECT_EQ(popup_text(), "");
    // Still usable: the close X ends it.
    ASSERT_TRUE(stage.tap(evo->btn_x.get()));
    EXPECT_EQ(evo->fun_on, 2);
}

}  // namespace
