// The skill menu and its two lists: what each lists, paging, the new mark cleared and saved,
// switching bought skills within the slots, and when the bonus sums follow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/lang.h"
#include "core/text.h"
#include "model/glorb.h"
#include "model/skill.h"
#include "skills/game_skill_list_mc.h"
#include "skills/game_skill_mc.h"
#include "skills/game_skill_tree_mc.h"
#include "skills_fixture.h"
#include "tests/support/world.h"

namespace {

using test_support::slot;

std::string name(int32_t id) { return Skill::row(id).namee; }

class Skill_lists_test : public Skills_test {
protected:
    // Names shown in the grid's cells 1 to 14, "" for an empty cell.
    static std::vector<std::string> cells(const Game_skill_list_mc& list) {
        std::vector<std::string> out;
        for (int c = 1; c <= Game_skill_list_mc::per_page; ++c) {
            std::string s;
            // A cell may also hold the new mark, so the cast picks out the text. With several
            // texts the last would win here, whereas label returns the first.
            for (const auto& n : list.grid->cell(c)->children())
                if (auto* t = dynamic_cast<const Text_mc*>(n.get())) s = t->str;
            out.push_back(s);
        }
        return out;
    }
    static std::vector<std::string> names(std::vector<int32_t> ids) {
        std::vector<std::string> out;
        for (int32_t id : ids) out.push_back(name(id));
        // Padding with empty strings gives the length that cells returns: names({1, 58}) is two
        // names and twelve blanks. More than a page of ids would be cut off.
        out.resize(Game_skill_list_mc::per_page);
        return out;
    }
    const Text_mc* label(const Game_skill_list_mc& list, int cell) {
        for (const auto& n : list.grid->cell(cell)->children())
            if (auto* t = dynamic_cast<const Text_mc*>(n.get())) return t;
        return nullptr;
    }
};

TEST_F(Skill_lists_test, EachListShowsTheHerosSkillsOfItsKindInTheirOrder) {
    // Evolution skills 1 and 58, bought 80 and 39, an id of no skill from a damaged save.
    learn({1, 80, 0, 58, 39, 83, -4}, false, false);
    auto evo = open<Game_skill_1_mc>();
    // The ids 0, 83 and -4 show in neither list and leave no gap. Cells fill from the first in the
    // order of the hero's list, which is why 80 stands before 39 below.
    EXPECT_EQ(cells(*evo), names({1, 58}));
    EXPECT_FALSE(evo->counter);
    evo.reset();
    auto bought = open<Game_skill_2_mc>();
    EXPECT_EQ(cells(*bought), names({80, 39}));
    EXPECT_TRUE(stage.text("0/3"));
}

TEST_F(Skill_lists_test, PagesOfFourteenWithSilentArrows) {
    // No entries still make one page. With 14 to a page, 15 entries put one on page 2, and 29 fill
    // two pages (28) and leave one on page 3.
    const struct {
        int entries;
        int last_page;
        int on_last_page;
    } cases[] = {{0, 1, 0}, {1, 1, 1}, {14, 1, 14}, {15, 2, 1}, {29, 3, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entries);
        // learn appends, so without a reset the skills of the previous case would be counted as
        // well.
        reset_world_keeping_stage();
        std::vector<int32_t> ids;
        for (int i = 0; i < c.entries; ++i) ids.push_back(1 + i % 30);
        learn(ids, true, false);
        auto list = open<Game_skill_1_mc>();
        ASSERT_TRUE(stage.tap_pic("arrow_l_m"));
        EXPECT_TRUE(stage.effects().empty()) << "left on page 1";
        // For 29 entries p runs 2, 3, 4: two taps turn the page with a sound, and the third finds
        // page 3 the last, so it must change nothing and stay silent.
        for (int p = 2; p <= c.last_page + 1; ++p) {  // one tap more than there are pages
            ASSERT_TRUE(stage.tap_pic("arrow_r_m"));
            const bool moved = p <= c.last_page;
            EXPECT_EQ(list->grid->page(), moved ? p : c.last_page);
            EXPECT_EQ(stage.effects(), moved ? std::vector<std::string>{"sud_ok"} : std::vector<std::string>{});
        }
        std::vector<int32_t> shown(ids.begin() + (c.last_page - 1) * 14, ids.end());
        EXPECT_EQ(cells(*list), names(shown));
        EXPECT_EQ(int(shown.size()), c.on_last_page);
        // An empty cell takes no tap: nothing plays, nothing is selected.
        if (c.on_last_page < 14) {
            // A point 20 px into the seventh row, right of the middle, where the page has no skill
            // in the cases of 0, 1, 15 and 29 entries.
            stage.tap_at({360 + 180, Game_skill_list_mc::grid_y + 6 * Game_skill_list_mc::pitch_y + 20});
            EXPECT_TRUE(stage.effects().empty());
            EXPECT_EQ(list->grid->selected(), 0);
        }
    }
}

TEST_F(Skill_lists_test, FirstSelectionClearsTheNewMarkAndSavesIt) {
    learn({75, 76}, false, true);
    auto list = open<Game_skill_2_mc>();
    EXPECT_TRUE(stage.pic("mark_new"));
    const int before = flushes();
    ASSERT_TRUE(stage.tap_text(name(76)));
    EXPECT_EQ(stage.effects(), std::vector<std::string>{"sud_ok"});
    // Index 0 of skill_arr is already taken when learn appends, so the first skill learned sits at
    // 1 and the second, 76, at 2. Other tests here rely on this offset when they use a cell number
    // as an index.
    EXPECT_FALSE(Glorb::glorb.skill_arr[2].new_yn);
    EXPECT_TRUE(Glorb::glorb.skill_arr[1].new_yn) << "only the one selected";
    EXPECT_EQ(flushes(), before + 1);
    EXPECT_EQ(saved_hero(), Glorb::glorb);
    EXPECT_TRUE(stage.text(Skill::row(76).dsc)) << "its panel";
    // Tapped by cell, not by name, because the open info panel may draw the skill's name as well.
    ASSERT_TRUE(tap_cell(*list->grid, 2));  // again: a new panel, no save
    EXPECT_EQ(stage.effects(), std::vector<std::string>{"sud_ok"});
    EXPECT_EQ(flushes(), before + 1);
    // The old list has to go first: the assignment below builds the new one before it releases the
    // old, and both would be on the page at once.
    list.reset();
    list = open<Game_skill_2_mc>();
    ASSERT_TRUE(label(*list, 2));
    EXPECT_EQ(list->grid->cell(2)->num_children(), 1) << "no mark when reopened";
    EXPECT_EQ(list->grid->cell(1)->num_children(), 2) << "the other still marked";
}

// Switching bought skills: on within the slots, refused beyond them, off always.
TEST_F(Skill_lists_test, SwitchingStaysWithinTheBoughtSlots) {
    // The number switched on before the tap decides. With 3 slots and 75, 76 and 78 on, 77 is
    // refused. With four on, one above the slots, switching 76 off is still accepted and brings
    // the counter to 3/3. With no slots, 0 on is already full.
    const struct {
        const char* name;
        int32_t slots;
        std::vector<bool> on;  // skills 75, 76, 77, 78 switched on before
        int select;            // cell tapped (1 to 4)
        bool accepted;
        const char* counter_after;
    } cases[] = {
        {"on with a slot free", 3, {true, true, false, false}, 3, true, "3/3"},
        {"on with every slot taken", 3, {true, true, true, false}, 4, false, "3/3"},
        {"on with a bought slot", 4, {true, true, true, false}, 4, true, "4/4"},
        {"off with every slot taken", 3, {true, true, true, false}, 1, true, "2/3"},
        {"off above the slots (an older save)", 3, {true, true, true, true}, 2, true, "3/3"},
        {"on above the slots", 3, {true, true, false, true}, 3, false, "3/3"},
        {"on with no slot at all", 0, {false, false, false, false}, 1, false, "0/0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_world_keeping_stage();
        // Learned one at a time because each has its own on state. They land at indexes 1 to 4 and
        // in cells 1 to 4, so select serves as cell and index and, added to 74, gives the skill: 3
        // is skill 77.
        for (size_t i = 0; i < 4; ++i) learn({int32_t(75 + i)}, c.on[i], false);
        Glorb::glorb.max_skill_2 = c.slots;
        auto list = open<Game_skill_2_mc>();
        const c_glorb hero_before = Glorb::glorb;
        ASSERT_TRUE(stage.tap_text(name(74 + c.select)));
        stage.effects();
        const bool was_on = c.on[size_t(c.select - 1)];
        // The button names what a tap will do, not the present state, so a skill that is on offers
        // text_skill_dis_launch.
        ASSERT_TRUE(stage.tap_text(was_on ? Lang::text_skill_dis_launch : Lang::text_skill_launch));
        const int before = flushes();
        EXPECT_EQ(stage.effects(), std::vector<std::string>{c.accepted ? "sud_happen" : "sud_forbid"});
        EXPECT_EQ(Glorb::glorb.skill_arr[size_t(c.select)].active_yn, c.accepted ? !was_on : was_on);
        EXPECT_TRUE(stage.text(c.counter_after)) << testing::PrintToString(stage.texts());
        if (c.accepted) {
            EXPECT_EQ(saved_hero(), Glorb::glorb) << "written and flushed";
            // The label is looked up again after the switch. Yellow marks a skill that is on,
            // white one that is off.
            EXPECT_EQ(label(*list, c.select)->textformat.color,
                      (was_on ? Text::textfo28_whi : Text::textfo28_yel).color);
            EXPECT_TRUE(stage.text(was_on ? Lang::text_skill_launch : Lang::text_skill_dis_launch));
            EXPECT_EQ(list->grid->selected(), c.select) << "the same skill stays selected";
        } else {
            EXPECT_EQ(Glorb::glorb, hero_before);
            EXPECT_EQ(flushes(), before) << "nothing saved";
            // The refused cases are all attempts to switch on, so the button must still offer
            // that.
            EXPECT_TRUE(stage.text(Lang::text_skill_launch));
        }
    }
}

TEST_F(Skill_lists_test, EvolutionSkillsKeepTheirRarityColoursAndHaveNoSwitch) {
    // All are learned switched on, so a list coloured by state would show yellow here. Skill 76
    // comes last so that leaving it out does not shift cells against indexes.
    learn({1, 41, 76}, true, false);  // stars 1 and 5; 76 is a bought skill
    auto list = open<Game_skill_1_mc>();
    for (int cell : {1, 2}) {
        const int32_t id = Glorb::glorb.skill_arr[size_t(cell)].idd;
        EXPECT_EQ(label(*list, cell)->textformat.color, Text::textfo28_star[Skill::row(id).star].color);
    }
    ASSERT_TRUE(stage.tap_text(name(41)));
    EXPECT_FALSE(stage.text(Lang::text_skill_launch));
    EXPECT_FALSE(stage.text(Lang::text_skill_dis_launch));
    EXPECT_FALSE(list->counter);
}

TEST_F(Skill_lists_test, ThePageChangeDropsThePanelAndTheTreeKeepsIt) {
    std::vector<int32_t> ids;
    for (int i = 1; i <= 16; ++i) ids.push_back(i);
    // Sixteen skills put 15 and 16 on page 2, so skill 16 is cell 2 there, the selection expected
    // once the tree has closed.
    learn(ids, true, false);
    auto list = open<Game_skill_1_mc>();
    ASSERT_TRUE(stage.tap_text(name(3)));
    ASSERT_TRUE(stage.tap_pic("arrow_r_m"));
    EXPECT_FALSE(list->panel);
    EXPECT_EQ(list->grid->selected(), 0);
    ASSERT_TRUE(stage.tap_text(name(16)));
    stage.effects();
    ASSERT_TRUE(stage.tap_pic("skill_tree"));
    stage.step();
    EXPECT_TRUE(stage.effects().empty()) << "the tree opens silently";
    EXPECT_TRUE(stage.text(Lang::text_evo_tree));
    stage.tap_at({62, 1218});  // the tree's X
    stage.step();
    EXPECT_FALSE(stage.text(Lang::text_evo_tree));
    EXPECT_EQ(list->grid->page(), 2);
    EXPECT_EQ(list->grid->selected(), 2);
    EXPECT_TRUE(stage.text(Skill::row(16).dsc)) << "its panel still there";
    EXPECT_TRUE(list->check_open_yn);
}

TEST_F(Skill_lists_test, TheMenuRecountsTheSkillBonusesOnlyWhenTheBoughtListCloses) {
    learn({80}, false, false);  // ATK +100 % when on
    Glorb::re_count_abi_bonus_skill();
    auto menu = open<Game_skill_mc>();
    ASSERT_TRUE(stage.tap_text(Lang::text_skill_2));
    stage.step();
    ASSERT_TRUE(stage.tap_text(name(80)));
    ASSERT_TRUE(stage.tap_text(Lang::text_skill_launch));
    EXPECT_EQ(Glorb::skill_atk_multi_bonus, 0) << "not at the switch";
    ASSERT_TRUE(stage.tap_pic("btn_cancel_x_big"));
    stage.step();
    EXPECT_EQ(Glorb::skill_atk_multi_bonus, Skill::row(80).num);
    EXPECT_TRUE(stage.text(Lang::text_skill_1)) << "the menu again";

    // Skill 80 is on by now, so a recount would replace this 7 with its value. Finding 7 after the
    // list closes shows that none ran.
    Glorb::skill_atk_multi_bonus = 7;  // the evolution list recomputes nothing
    ASSERT_TRUE(stage.tap_text(Lang::text_skill_1));
    stage.step();
    ASSERT_TRUE(stage.tap_pic("btn_cancel_x_big"));
    stage.step();
    EXPECT_EQ(Glorb::skill_atk_multi_bonus, 7);
    // With no list above it, this X is the menu's own and closes it.
    ASSERT_TRUE(stage.tap_pic("btn_cancel_x_big"));
    stage.step();
    EXPECT_EQ(menu->fun_on, 2);
}

TEST_F(Skill_lists_test, TutorialScenesPlayOnceAtTheFirstOpening) {
    const struct {
        const char* name;
        bool seen, other_scene_playing;
        bool plays;
    } cases[] = {
        {"not seen", false, false, true},
        {"seen", true, false, false},
        {"another scene playing", false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int scene : {11, 7}) {
            SCOPED_TRACE(scene);
            reset_world_keeping_stage();
            // Set after the reset, because lay_stage marks the scenes as seen again.
            Main::new_event_arr[size_t(scene)] = c.seen ? 1 : 0;
            Main::msg_on = c.other_scene_playing;
            // Declared outside the branches so that the screen is still alive and on the page when
            // the popup is checked.
            std::unique_ptr<ui::Screen> s;
            if (scene == 11) s = open<Game_skill_mc>();
            else s = open<Game_skill_2_mc>();
            EXPECT_EQ(Game_run_popups::Msg_many->msg_num == scene, c.plays);
        }
    }
}

TEST_F(Skill_lists_test, ReturningFromAListShowsTheMenuWithoutTheScene) {
    Main::new_event_arr[11] = 0;
    auto menu = open<Game_skill_mc>();
    ASSERT_EQ(Game_run_popups::Msg_many->msg_num, 11);
    // The scene is played out first, one tap and one step to a line, until msg_on falls.
    for (int i = 0; i < 4; ++i) {  // its four lines
        stage.tap_at({360, 640});
        stage.step();
    }
    ASSERT_FALSE(Main::msg_on);
    Main::new_event_arr[11] = 0;  // even unseen again, it is not shown on the way back
    ASSERT_TRUE(stage.tap_text(Lang::text_skill_1));
    stage.step();
    EXPECT_FALSE(stage.text(Lang::text_skill_2)) << "the menu's board is down under the list";
    ASSERT_TRUE(stage.tap_pic("btn_cancel_x_big"));
    stage.step();
    EXPECT_TRUE(stage.text(Lang::text_skill_1));
    EXPECT_TRUE(stage.text(Lang::text_skill_2));
    EXPECT_FALSE(Main::msg_on);
}

}  // namespace
