// The battle panel and the buff strip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/lang.h"
#include "game/game_buff_mc.h"
#include "game/game_glorb_info_battle_mc.h"
#include "game/game_run.h"
#include "loop_fixture.h"
#include "model/buff.h"
#include "model/game_time.h"
#include "model/glorb.h"
#include "online/ad_mc.h"
#include "tests/support/fake_ads.h"

namespace {

class Panel_test : public Loop_test {
protected:
    // The order matters: the fake ads are installed before init_admob() so that the Ad_mc talks to
    // them, and the step after loaded() lets the report be taken in.
    void SetUp() override {
        Loop_test::SetUp();
        Main::platform = 2;
        ads = &test_support::install_fake_ads();
        Game_run::Loading_ad = std::make_unique<Ad_mc>();
        Game_run::Loading_ad->init_admob();
        ads->loaded();
        stage.step();
    }
    void TearDown() override {
        // The panel is destroyed while the page holding its root still stands; the base TearDown
        // comes after.
        panel.reset();
        Loop_test::TearDown();
    }
    // The new panel is built and put on the page before the assignment destroys the old one. Tests
    // that open several therefore reset panel first, so two never share the stage.
    Game_glorb_info_battle_mc& open_panel() {
        panel = open<Game_glorb_info_battle_mc>();
        return *panel;
    }
    test_support::Fake_ads* ads = nullptr;
    std::unique_ptr<Game_glorb_info_battle_mc> panel;
};

TEST_F(Panel_test, TheChestNeedsALoadedAdFewerThanFifteenTodayAndNoBuffRunning) {
    // Each row breaks at most one condition. The daily limit lies between 14, which still shows
    // the chest, and 15, which doesn't; a single second of buff left is enough to hide it.
    const struct {
        const char* name;
        bool ready;
        int32_t watched, buff_sec;
        bool shown;
    } cases[] = {
        {"fourteen watched", true, 14, 0, true},
        {"fifteen watched", true, 15, 0, false},
        {"buff running", true, 0, 1, false},
        {"no ad loaded", false, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        panel.reset();
        Main::ad_ready_yn = c.ready;
        Game_time::ad_time_arr[3] = c.watched;
        // Slot 4 dates the count in slot 3. With a time of today the count stands; an older date
        // could let it start afresh.
        Game_time::ad_time_arr[4] = Game_time::login_time + Game_time::game_pass_sec;  // today
        Buff::buff_ad_exp_arr[3] = c.buff_sec;
        // No step follows before the checks, so the panel decides on the chest as it is built and
        // all conditions must be set by now.
        open_panel();
        EXPECT_EQ(panel->show_ad_btn_yn, c.shown);
        EXPECT_EQ(stage.pic("ad_chest_blue") != nullptr, c.shown);
    }
}

// While the ad plays nothing on the panel answers and the battle waits, on both roads to it.
TEST_F(Panel_test, AnAdFromTheChestKeepsThePanelClosedUntilTheAdHasEnded) {
    const struct {
        const char* name;
        int32_t consent;
    } cases[] = {{"consent given before", 1}, {"consent asked first", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        panel.reset();
        Buff::init_vars();  // no buff left from the case before
        Main::ad_ready_yn = true;
        // Slot 9 holds the consent: with 1 the ad starts straight from the chest, with 0 a
        // question comes first.
        Game_time::ad_time_arr[9] = c.consent;
        open_panel();
        ASSERT_TRUE(stage.tap_pic("treasure_ad"));
        stage.step();
        // The battle is paused from the tap on, even while the consent question is still open.
        EXPECT_TRUE(Game_run::battle_pause_yn);
        if (c.consent != 1) {
            ASSERT_TRUE(stage.tap_text_containing(Lang::text_private_notice_7.substr(0, 4)))
                << testing::PrintToString(stage.texts());
            stage.step();
        }
        const int shows = ads->shows;
        ASSERT_GE(shows, 1) << "the ad plays";
        EXPECT_FALSE(stage.pic("ad_chest_blue")) << "the chest goes as the ad starts";
        // The device's ad covers nothing of the stage here: the panel's own guard must hold.
        stage.tap_text("AP");
        stage.tap_text("Leaderboard");
        stage.step(2);
        EXPECT_FALSE(stage.pic("btn_cancel_x_big")) << "no screen opened during the ad";
        EXPECT_FALSE(stage.text("Exit"));
        EXPECT_TRUE(Game_run::battle_pause_yn);

        // The reward is reported before the ad closes, and the battle may resume once both have
        // been handled.
        ads->report(plat::Ad_report::Kind::reward);
        ads->report(plat::Ad_report::Kind::closed);
        ASSERT_TRUE(run_until([] { return !Game_run::battle_pause_yn; }, 200));
        EXPECT_FALSE(stage.pic("ad_chest_blue")) << "the chest stays away";
        ASSERT_TRUE(stage.tap_text(Lang::text_ad_reward_exp)) << "the reward's note, closed by a tap";
        stage.step();
        ASSERT_TRUE(stage.tap_text("AP"));
        stage.step();
        EXPECT_TRUE(stage.pic("btn_cancel_x_big")) << "the panel answers again";
        // The screen is closed again so the next case starts with nothing open and the battle
        // running.
        ASSERT_TRUE(stage.tap_pic("btn_cancel_x_big"));
        stage.step();
    }
}

TEST_F(Panel_test, RefusedConsentResumesTheBattleWithTheChestStillThere) {
    Main::ad_ready_yn = true;
    open_panel();
    ASSERT_TRUE(stage.tap_pic("treasure_ad"));
    stage.step();
    // text_private_notice_8 is the refusal, where text_private_notice_7 above was the consent. The
    // match uses the first four bytes of the text.
    ASSERT_TRUE(stage.tap_text_containing(Lang::text_private_notice_8.substr(0, 4)));
    stage.step();
    EXPECT_FALSE(Game_run::battle_pause_yn);
    EXPECT_EQ(ads->shows, 0);
    EXPECT_TRUE(stage.tap_pic("treasure_ad")) << "asked again";
}

TEST_F(Panel_test, ScreensPauseTheBattleAndThePanelComesBackWithFreshFigures) {
    open_panel();
    EXPECT_TRUE(stage.text("AP"));
    EXPECT_TRUE(stage.text("0"));
    ASSERT_TRUE(stage.tap_text("AP"));
    stage.step();
    EXPECT_TRUE(Game_run::battle_pause_yn);
    EXPECT_FALSE(stage.text("Leaderboard")) << "the panel's controls are taken down";
    // Changed while the screen is open and without abi_text_change_yn: the panel builds its
    // figures anew when it comes back, so it needs no flag here.
    Glorb::glorb.ap = 25;
    ASSERT_TRUE(stage.tap_pic("btn_cancel_x_big"));
    stage.step();
    EXPECT_FALSE(Game_run::battle_pause_yn);
    EXPECT_TRUE(stage.text("25"));
}

TEST_F(Panel_test, LevelUpsRewriteTheFiguresAndTheCapShowsNoExperience) {
    open_panel();
    EXPECT_TRUE(stage.text("Exp: 0/200"));
    // Raises the level to the cap of 40 without the flag, so the first step must leave the old
    // figures standing.
    Glorb::glorb.lv = Glorb::glorb.max_lv;
    stage.step();
    EXPECT_TRUE(stage.text("Lv: 1/40")) << "only on the flag";
    Game_run::abi_text_change_yn = true;
    stage.step();
    EXPECT_FALSE(Game_run::abi_text_change_yn);
    // At the cap there is no next level to count towards, so dashes replace the figures that read
    // 0/200 at level 1.
    EXPECT_TRUE(stage.text("Exp: --"));
    EXPECT_TRUE(stage.text("Lv: 40/40"));
}

TEST_F(Panel_test, LeavingEndsThePanelAndTheArena) {
    open_panel();
    stage.effects();
    ASSERT_TRUE(stage.tap_text("Rest"));
    stage.step();
    EXPECT_EQ(panel->fun_on, 2);
    EXPECT_EQ(stage.effects(), std::vector<std::string>{"sud_escape"});
    // The text "Lv 1 " with its trailing space belongs to the arena; the panel writes "Lv: 1/40",
    // which this search would not match.
    EXPECT_FALSE(stage.text_containing("Lv 1 ")) << "the arena is gone";
}

using Buff_strip_test = Loop_test;

TEST_F(Buff_strip_test, TheStripFollowsTheBuffSecondBySecondAndGoesWhenItEnds) {
    auto strip = Game_buff_mc::create();
    page->add_child(strip);
    EXPECT_FALSE(stage.pic("buff_ad_exp")) << "no buff, nothing shown";

    Buff::add_buff_ad_exp(50);
    Buff::add_buff_ad_exp_duration(600);
    // The flag makes the strip build its entry. Afterwards the seconds follow the buff without it,
    // as the two countdowns below show.
    Game_run::buff_refresh_yn = true;
    stage.step();
    EXPECT_TRUE(stage.pic("buff_ad_exp"));
    EXPECT_TRUE(stage.text("600s"));
    const plat::Point at = Game_buff_mc::entry_origin(1);
    // Entries are numbered from 1, in icon_arr as in entry_origin().
    EXPECT_EQ(strip->icon_arr[1]->x, at.x);
    EXPECT_EQ(strip->icon_arr[1]->y, at.y);

    Buff::re_count_buff(1);
    stage.step();
    EXPECT_TRUE(stage.text("599s"));
    // 600 less 1 less 599 leaves 0, and at 0 the entry goes, picture and seconds both.
    Buff::re_count_buff(599);
    stage.step();
    EXPECT_FALSE(stage.pic("buff_ad_exp"));
    EXPECT_FALSE(stage.text_containing("s"));

    page->remove_child(strip);
    // Leaving the stage ends the strip at once, with no step in between; the local pointer keeps
    // it alive for this check.
    EXPECT_EQ(strip->fun_on, 2);
}

TEST_F(Buff_strip_test, EightEntriesInTwoColumnsOfFourRows) {
    // Columns lie 106 apart and rows 60, both from 5, filled left to right. Entry 6 is column (6 -
    // 1) % 2 = 1 and row (6 - 1) / 2 = 2, so x is 5 + 106 = 111 and y is 5 + 120 = 125.
    const struct {
        int k;
        double x, y;
    } cases[] = {{1, 5, 5}, {2, 111, 5}, {3, 5, 65}, {6, 111, 125}, {7, 5, 185}, {8, 111, 185}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.k);
        EXPECT_EQ(Game_buff_mc::entry_origin(c.k).x, c.x);
        EXPECT_EQ(Game_buff_mc::entry_origin(c.k).y, c.y);
    }
}

}  // namespace
