// The evolution-tree viewer: which tiers show their names and which heading is the hero's, the
// free pan and its 10 px line between a tap and a pan, and the info panel of a box.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/lang.h"
#include "core/text.h"
#include "model/evo.h"
#include "model/glorb.h"
#include "model/skill.h"
#include "skills/game_skill_tree_mc.h"
#include "skills_fixture.h"

namespace {

using Tree = Game_skill_tree_mc;

class Skill_tree_test : public Skills_test {
protected:
    // Where a box of the chart is on the stage now: its centre.
    static plat::Point centre_of(const Tree& tree, int32_t t, int32_t w, int32_t s) {
        for (const auto& b : tree.boxes)
            if (b.tier == t && b.way == w && b.slot == s)
                return b.node->local_to_global({b.node->width() / 2, b.node->height() / 2});
        return {-1, -1};
    }
};

TEST_F(Skill_tree_test, NamesShowUpToOnePastTheBestTierAndTheHerosTierIsYellow) {
    const struct {
        const char* name;
        int32_t tier, max_tier;
        int32_t named_up_to;  // tiers 1 to this show names, the rest "????"
        int32_t yellow;       // 0 none
    } cases[] = {
        {"new hero", 0, 0, 1, 0},
        {"third evolution", 3, 3, 4, 3},
        {"reborn, best 4", 0, 4, 5, 0},
        {"first evolution after a rebirth", 1, 4, 5, 1},
        {"best 9", 9, 9, 10, 9},
        {"all ten", 10, 10, 10, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Glorb::glorb.tier = c.tier;
        Glorb::glorb.max_tier = c.max_tier;
        auto tree = open<Tree>();
        ASSERT_EQ(tree->boxes.size(), 80u);
        for (const auto& b : tree->boxes) {
            const std::string want = b.tier <= c.named_up_to ? Skill::row(Evo::way_skill(b.tier, b.way, b.slot)).namee
                                                             : "????";
            EXPECT_EQ(b.label->text(), want) << b.tier << "/" << b.way << "/" << b.slot;
        }
        for (int32_t t = 1; t <= 10; ++t) {
            EXPECT_EQ(tree->headings[size_t(t)]->text(), Lang::text_evolve_times + " " + std::to_string(t));
            EXPECT_EQ(tree->headings[size_t(t)]->format().color,
                      (t == c.yellow ? Text::textfo32_yel : Text::textfo32_whi).color);
        }
    }
}

TEST_F(Skill_tree_test, EveryWayHasItsTwoSkillsAndSkill33IsInNoBox) {
    auto tree = open<Tree>();
    std::vector<int32_t> ids;
    for (const auto& b : tree->boxes) ids.push_back(Evo::way_skill(b.tier, b.way, b.slot));
    for (int32_t t = 1; t <= 10; ++t)
        for (int32_t w = 1; w <= 4; ++w)
            for (int32_t s = 1; s <= 2; ++s)
                EXPECT_NE(std::find(ids.begin(), ids.end(), Evo::base_evo_arr[size_t(t)][size_t(w)][size_t(s)]), ids.end());
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 33), 0);
}

TEST_F(Skill_tree_test, TheChartOpensOnItsMiddleWaysAndPansWithoutBounds) {
    auto tree = open<Tree>();
    EXPECT_EQ(tree->chart->x, Tree::home_x);
    EXPECT_EQ(tree->chart->y, 0);
    // The two middle ways in view, the outer two outside the stage.
    EXPECT_LT(centre_of(*tree, 1, 1, 1).x, 0);
    EXPECT_GT(centre_of(*tree, 1, 4, 1).x, 720);
    for (int w : {2, 3}) {
        const plat::Point p = centre_of(*tree, 1, w, 1);
        EXPECT_TRUE(p.x > 0 && p.x < 720 && p.y > 0 && p.y < 1280);
    }
    // Past every edge of the stage: the chart follows the finger, each press on a part of it
    // still in view, until it has left the stage altogether.
    const plat::Point moves[] = {{1000, 0}, {-1900, 0}, {0, 1200}, {0, -3600}, {2500, 0}};
    for (const plat::Point& by : moves) {
        const plat::Point from{tree->chart->x, tree->chart->y};
        const plat::Point press{std::clamp(360.0, from.x + 10, from.x + Tree::chart_w - 10),
                                std::clamp(640.0, from.y + 10, from.y + Tree::chart_h - 10)};
        stage.drag(press, {press.x + by.x, press.y + by.y}, 6);
        EXPECT_EQ(tree->chart->x, from.x + by.x);
        EXPECT_EQ(tree->chart->y, from.y + by.y);
        EXPECT_TRUE(tree->draging_yn);
    }
    EXPECT_GT(tree->chart->x, 720) << "out of view to the right";
    stage.effects();
    stage.tap_at({62, 1218});  // the close button stays where it is
    EXPECT_EQ(stage.effects(), std::vector<std::string>{"sud_cancel"});
    EXPECT_EQ(tree->fun_on, 2);
}

TEST_F(Skill_tree_test, AReleaseAfterTenPixelsOnEitherAxisPansAndOpensNothing) {
    const struct {
        double dx, dy;
        bool opens;
    } cases[] = {{0, 0, true}, {9, 0, true}, {0, -9, true}, {9, 9, true},
                 {10, 0, false}, {0, 10, false}, {-10, 3, false}, {0, -40, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        Glorb::glorb.max_tier = 0;
        auto tree = open<Tree>();
        const plat::Point p = centre_of(*tree, 3, 2, 1);  // a "????" box
        stage.drag(p, {p.x + c.dx, p.y + c.dy}, 3);
        const int32_t id = Evo::way_skill(3, 2, 1);
        EXPECT_EQ(stage.text(Skill::row(id).dsc) != nullptr, c.opens) << "the real skill, hidden name or not";
        EXPECT_EQ(stage.effects(), c.opens ? std::vector<std::string>{"sud_ok"} : std::vector<std::string>{});
        if (c.opens) {
            stage.tap_at({360, 1100});  // the panel's cover closes it
            stage.step();
            EXPECT_FALSE(stage.text(Skill::row(id).dsc));
            EXPECT_EQ(stage.effects(), std::vector<std::string>{"sud_cancel"});
        }
        // Usable again: the next plain tap opens the box.
        stage.tap_at(centre_of(*tree, 3, 2, 1));
        EXPECT_TRUE(stage.text(Skill::row(id).dsc));
        stage.tap_at({360, 1100});
        stage.step();
        stage.effects();
    }
}

TEST_F(Skill_tree_test, WhileAPanelIsOpenTheTreeNeitherPansNorCloses) {
    auto tree = open<Tree>();
    stage.tap_at(centre_of(*tree, 1, 2, 2));
    stage.step();
    stage.effects();
    const double x = tree->chart->x;
    stage.tap_at({62, 1218});  // on the panel's cover, over the tree's close button
    EXPECT_EQ(tree->fun_on, 1);
    EXPECT_EQ(tree->chart->x, x);
    EXPECT_EQ(stage.effects(), std::vector<std::string>{"sud_cancel"}) << "the panel's own close";
}

}  // namespace
