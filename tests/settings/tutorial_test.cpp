// The tutorials page: which items can be ticked, what closing resets and stores, and its own
// scene 13 on the first visit.
#include "settings/game_setting_tutorial_mc.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/lang.h"
#include "core/main.h"
#include "core/text.h"
#include "tests/settings/settings_fixture.h"

namespace {

using Strings = std::vector<std::string>;
using test_support::slot;

class Tutorial_test : public Settings_test {
protected:
    void SetUp() override {
        Settings_test::SetUp();
        played();
    }
    bool tap_item(Game_setting_tutorial_mc& p, int item) {
        return stage.tap(p.items.at(size_t(item) - 1).label->info_text.get());
    }
    static bool ticked_box(const Game_setting_tutorial_mc& p, int item) {
        return p.items.at(size_t(item) - 1).square->symbol == "choice_square_2";
    }
};

// Item i stands for one scene; ticking every item and closing resets exactly those nine flags,
// and the scenes without an item keep theirs.
TEST_F(Tutorial_test, ClosingResetsTheScenesOfTheTickedItemsAndStoresThem) {
    const int scene_of_item[] = {0, 1, 4, 11, 7, 6, 12, 10, 8, 9};
    auto p = open<Game_setting_tutorial_mc>();
    for (int i = 1; i <= 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(p->reshow_newbie_no_arr[size_t(i)], scene_of_item[i]);
        EXPECT_EQ(p->items[size_t(i) - 1].label->str, Lang::text_reshow_arr[size_t(i)]);
        ASSERT_TRUE(tap_item(*p, i));
        EXPECT_TRUE(ticked_box(*p, i));
    }
    EXPECT_EQ(stage.effects(), Strings(9, "sud_system"));
    EXPECT_EQ(Main::new_event_arr, std::vector<int32_t>(18, 1)) << "nothing reset before closing";
    slot().clear_log();
    ASSERT_TRUE(stage.tap(p->btn_x.get()));
    EXPECT_EQ(p->fun_on, 2);
    EXPECT_EQ(stage.effects(), Strings{"sud_cancel"});
    const std::set<int> reset(std::begin(scene_of_item) + 1, std::end(scene_of_item));
    for (int s = 1; s <= 17; ++s) EXPECT_EQ(Main::new_event_arr[size_t(s)], reset.count(s) ? 0 : 1) << s;
    EXPECT_TRUE(slot().wrote("new_event_arr"));
    EXPECT_GE(slot().flushes, 1) << "the reset outlives a game that ends before a scene does";
}

// Only an item whose scene was seen can be ticked: it shows white and answers with
// system_sound; a grey one is silent and stays unticked. Ticking twice leaves the flag alone.
TEST_F(Tutorial_test, OnlySeenScenesCanBeTickedAndASecondTickTakesItBack) {
    Main::new_event_arr.assign(18, 0);
    Main::new_event_arr[1] = 1;
    Main::new_event_arr[13] = 1;  // the page's own scene is not the point here
    auto p = open<Game_setting_tutorial_mc>();
    stage.step();
    ASSERT_EQ(scene_playing(), 0);
    const auto white = Text::textfo28_whi.color, grey = Text::textfo28_glay.color;
    ASSERT_NE(white, grey);
    for (int i = 1; i <= 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(p->items[size_t(i) - 1].label->textformat.color, i == 1 ? white : grey);
        stage.effects();
        ASSERT_TRUE(tap_item(*p, i));
        EXPECT_EQ(stage.effects(), i == 1 ? Strings{"sud_system"} : Strings{});
        EXPECT_EQ(ticked_box(*p, i), i == 1);
        EXPECT_TRUE(p->check_open_yn);
    }
    ASSERT_TRUE(tap_item(*p, 1));  // untick
    EXPECT_FALSE(ticked_box(*p, 1));
    ASSERT_TRUE(stage.tap(p->btn_x.get()));
    EXPECT_EQ(Main::new_event_arr[1], 1);
}

// The page's own scene: played on the first visit while no other scene holds the player, its
// flag 1 from that moment; never again afterwards, and not over another scene.
TEST_F(Tutorial_test, SceneThirteenOnTheFirstVisitOnly) {
    const struct {
        const char* name;
        int32_t flag;
        bool other_scene;
        bool plays;
    } cases[] = {
        {"first visit", 0, false, true},
        {"another scene is playing", 0, true, false},
        {"seen", 1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart(2);
        played();
        Main::new_event_arr[13] = c.flag;
        Main::msg_on = c.other_scene;
        auto p = open<Game_setting_tutorial_mc>();
        EXPECT_EQ(Main::new_event_arr[13], c.plays ? 1 : c.flag) << "set before the scene plays";
        stage.step();
        EXPECT_EQ(scene_playing(), c.plays ? 13 : 0);
        if (!c.plays) continue;
        // The scene takes the taps; the items answer once it has ended.
        ASSERT_FALSE(tap_item(*p, 1));
        finish_scene();
        EXPECT_FALSE(Main::msg_on);
        ASSERT_TRUE(tap_item(*p, 1));
        EXPECT_TRUE(ticked_box(*p, 1));
    }
}

// Nine items in two columns, rows 80 px apart below the header, all within the clip of the board,
// so the page neither scrolls nor shows its arrow; each label clear of the close X and of the
// next column.
TEST_F(Tutorial_test, ItemsStandInTwoColumnsInsideTheBoardInBothLanguages) {
    for (int lang : {1, 2}) {
        SCOPED_TRACE(lang);
        restart(lang);
        played();
        auto p = open<Game_setting_tutorial_mc>();
        EXPECT_FALSE(p->panel->scrollable());
        EXPECT_FALSE(p->panel->hint_arrow->visible);
        EXPECT_EQ(p->panel->clip_h(), p->board->height() - 30);
        const plat::Rect x = p->btn_x->bounds();
        const plat::Point h = p->header->local_to_global({0, 0});
        EXPECT_LT(h.x + p->header->info_width, x.x) << "the header keeps clear of the X";
        for (int i = 1; i <= 9; ++i) {
            SCOPED_TRACE(i);
            const auto& it = p->items[size_t(i) - 1];
            EXPECT_TRUE(stage.reachable(it.label->info_text.get()));
            EXPECT_EQ(it.box->y - p->items[size_t((i - 1) % 2)].box->y, (i - 1) / 2 * 80);
            EXPECT_EQ(it.box->x, p->items[size_t((i - 1) % 2)].box->x);
            EXPECT_LE(it.label->info_text->text_width(), it.label->info_width) << "one line";
            const plat::Point at = it.label->local_to_global({0, 0});
            EXPECT_LT(at.y + it.label->get_text_high(), 700 + p->board->height() - 30);
            EXPECT_GT(at.y, h.y + p->header->get_text_high());
        }
        EXPECT_LE(p->items[0].box->x + p->items[0].box->width(), p->items[1].box->x);
    }
}

}  // namespace
