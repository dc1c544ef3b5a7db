// The skill info panel: what it shows of a skill, when it scrolls, and how tap-leave mode tells
// a tap from a drag.
#include "skills/game_skill_info_mc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/lang.h"
#include "model/skill.h"
#include "platform/render.h"
#include "tests/support/stage.h"

namespace {

using namespace test_support;

class Skill_info_test : public Stage_test {
protected:
    Skill_info_test() : Stage_test(2) {}
    // The caller owns the panel and must hold the pointer while it looks at the stage. Destroying
    // the panel takes its texts off again, which lets a table of cases compare the whole stage
    // round after round.
    std::unique_ptr<Game_skill_info_mc> show(int32_t id, int32_t price = 0, bool tap_leave = false) {
        auto p = std::make_unique<Game_skill_info_mc>(id, price, tap_leave);
        stage.add(p->root());
        return p;
    }
    // Texts drawn on the stage, in order.
    std::vector<std::string> shown() const { return stage.texts(); }
};

TEST_F(Skill_info_test, ShowsStarNameDescriptionAndOnlyTheLinesTheSkillHas) {
    struct Case {
        int32_t id, price;
        std::vector<std::string> tail;  // texts after star count, name and description
        bool gem;
    };
    const Case cases[] = {
        {41, 0, {}, false},                        // no effect value
        {41, 10000, {"10,000"}, true},             // the price follows the description
        {76, 0, {Lang::text_effect + ": 200%"}, false},
        {1, 0, {Lang::text_effect + ": 2"}, false},  // a plain value, no percent sign
        {1, 250, {Lang::text_effect + ": 2", "250"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("skill " + std::to_string(c.id) + " at " + std::to_string(c.price));
        auto p = show(c.id, c.price);
        const c_base_skill& row = Skill::row(c.id);
        // Star count, name and description are read from the skill table, so editing those leaves
        // the test valid, but the effect values in the cases are literals and must follow the
        // table. The whole list is compared, so an extra or misplaced text fails too.
        std::vector<std::string> want{std::to_string(row.star), row.namee, row.dsc};
        want.insert(want.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(shown(), want);
        EXPECT_EQ(stage.pic("gem") != nullptr, c.gem);
        EXPECT_FALSE(p->panel->scrollable());
        EXPECT_FALSE(p->panel->hint_arrow->visible);
    }
}

TEST_F(Skill_info_test, NoSkillShowsNothingButTheTapLeaveBoard) {
    auto plain = show(0);
    EXPECT_TRUE(shown().empty());
    EXPECT_FALSE(stage.pic("board_upper"));
    plain.reset();
    auto leave = show(-3, 0, true);
    EXPECT_TRUE(stage.pic("board_upper"));
    stage.tap_at({360, 1000});  // the cover closes it
    EXPECT_EQ(leave->fun_on, 2);
    EXPECT_EQ(stage.effects(), (std::vector<std::string>{"sud_cancel"}));
}

TEST_F(Skill_info_test, ALongDescriptionScrollsAndItsArrowFollowsTheEnd) {
    std::string longer;
    for (int i = 0; i < 40; ++i) longer += "A line of the description that wraps. ";
    // Forty copies of a 38-character sentence, 1,520 characters, overflow the panel. The row is
    // changed before show so that the panel is laid out with this text.
    Skill::base_skill_arr[5].dsc = longer;
    auto p = show(5);
    ASSERT_TRUE(p->panel->scrollable());
    EXPECT_TRUE(p->panel->hint_arrow->visible);
    EXPECT_EQ(p->panel->hint_arrow->y, 675);
    // The finger travels 2600 px, past the end of the text, so this also checks that the content
    // stops at end_top instead of following.
    stage.drag({360, 600}, {360, -2000}, 8);  // all the way up: the end is in view
    EXPECT_EQ(p->panel->content()->y, p->panel->end_top());
    EXPECT_FALSE(p->panel->hint_arrow->visible);
    stage.drag({360, 300}, {360, 400}, 4);  // back down a little
    EXPECT_TRUE(p->panel->hint_arrow->visible);
}

TEST_F(Skill_info_test, TapLeaveClosesOnATapButNotAfterADragOfTenPixels) {
    std::string longer;
    for (int i = 0; i < 40; ++i) longer += "A line of the description that wraps. ";
    Skill::base_skill_arr[5].dsc = longer;
    struct Case {
        double moved;
        bool closes;
    };
    // The line lies between 9 and 10 px: a press at y 400 released at 391 is still a tap and
    // closes the panel, while released at 390 it is a drag and fun_on stays 1.
    for (const Case& c : {Case{9, true}, Case{10, false}}) {
        SCOPED_TRACE(c.moved);
        auto p = show(5, 0, true);
        // Reading the effects also empties the record, so sounds from before the drag are dropped
        // here.
        stage.effects();
        stage.drag({360, 400}, {360, 400 - c.moved}, 3);
        EXPECT_EQ(p->fun_on, c.closes ? 2 : 1);
        EXPECT_EQ(stage.effects(), c.closes ? std::vector<std::string>{"sud_cancel"}
                                            : std::vector<std::string>{});
        // Guards against a drag flag that outlives its own press and would swallow the tap after
        // it.
        if (!c.closes) {
            stage.tap_at({360, 1000});  // the next tap, on the cover, is no drag
            EXPECT_EQ(p->fun_on, 2);
        }
        p.reset();
    }
}

TEST_F(Skill_info_test, APlainPanelEndsWhenItsCreatorTakesItOff) {
    auto p = show(76);
    auto parent = p->root()->parent();
    ASSERT_TRUE(parent);
    // No close method is called: leaving the parent is what ends the panel. The test's own pointer
    // keeps the object alive, so its state can be read afterwards.
    parent->remove_child(p->root());
    EXPECT_EQ(p->fun_on, 2);
    EXPECT_EQ(p->root()->num_children(), 0);
}

}  // namespace

namespace {

// Pictures of the panel over the boards it lies on, in both languages, for a person to look at:
// the longest description, a price, and tap-leave mode's cover.
class Skill_info_pictures : public test_support::Stage_test,
                            public ::testing::WithParamInterface<int> {
protected:
    Skill_info_pictures() : Stage_test(GetParam()) {}
};

TEST_P(Skill_info_pictures, EachModeOverItsBoards) {
    const std::filesystem::path dir = std::filesystem::path(GLORB_BINARY_DIR) / "screens" / "skills";
    std::filesystem::create_directories(dir);
    const std::string lang = GetParam() == 1 ? "zh" : "en";
    int longest = 1;
    // Size counts bytes and the comparison is strict, so of equally long descriptions the lowest
    // id stays. The search runs per language, as the longest text may belong to different skills.
    for (int id = 1; id <= Skill::skill_count; ++id)
        if (Skill::row(id).dsc.size() > Skill::row(longest).dsc.size()) longest = id;
    struct Shot {
        const char* name;
        int32_t id, price;
        bool tap_leave;
    };
    for (const Shot& s : {Shot{"longest", longest, 0, false}, Shot{"price", 76, 10000, false},
                          Shot{"tap_leave", 1, 0, true}}) {
        // The boards go on the stage before the panel, so that the panel is drawn over them.
        auto under = plat::Container::create();
        under->add_child(plat::Bitmap::create("bg_rest_2"));
        auto upper = plat::Bitmap::create("board_upper");
        under->add_child(upper);
        auto lower = plat::Bitmap::create("board_menu");
        lower->y = 700;
        under->add_child(lower);
        stage.add(under);
        auto p = std::make_unique<Game_skill_info_mc>(s.id, s.price, s.tap_leave);
        stage.add(p->root());
        stage.step(2);
        // This checks that the file was written, not how it looks. Three shots in two languages
        // give six files, such as skill_info_price_en.png.
        EXPECT_TRUE(plat::save_screenshot((dir / ("skill_info_" + std::string(s.name) + "_" + lang + ".png")).string()));
        p.reset();
        // The boards do not belong to the panel, so without this the next shot would be stacked on
        // the old ones.
        plat::Stage::root().remove_all_children();
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, Skill_info_pictures, ::testing::Values(1, 2));

}  // namespace
