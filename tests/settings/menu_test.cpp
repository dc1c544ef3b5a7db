// The settings menu: its icons and what each opens, the board that goes while a page is open,
// tutorial scene 1, the consent on the way to the cloud page and the closing after a download.
#include "settings/game_setting_mc.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/game_time.h"
#include "online/game_setting_cloud_mc.h"
#include "online/private_policy_mc.h"
#include "settings/game_setting_author_mc.h"
#include "settings/game_setting_history_mc.h"
#include "settings/game_setting_music_mc.h"
#include "settings/game_setting_resource_mc.h"
#include "settings/game_setting_tutorial_mc.h"
#include "settings/lang_screens.h"
#include "tests/settings/settings_fixture.h"

namespace {

using Strings = std::vector<std::string>;

class Menu_test : public Settings_test {
protected:
    void SetUp() override {
        Settings_test::SetUp();
        played();
    }
    static double& consent() {
        Game_time::ad_time_arr.resize(10, 0.0);
        return Game_time::ad_time_arr[9];
    }
    // Which page references are set, by kind, in the order of the icons.
    static std::vector<bool> open_pages(const Game_setting_mc& m) {
        return {m.Loading_lang_mc != nullptr,     m.Loading_music_mc != nullptr,
                m.Loading_author_mc != nullptr,   m.Loading_resource_mc != nullptr,
                m.Loading_history_mc != nullptr,  m.Loading_private_mc != nullptr,
                m.Loading_cloud_mc != nullptr,    m.Loading_tutorial_mc != nullptr};
    }
    bool board_up() const { return stage.pic("board_menu") && stage.pic("setting_lang"); }
};

TEST_F(Menu_test, EightIconsAtTheirPlacesOnTheLowerBoardUnderADimCover) {
    auto m = open<Game_setting_mc>();
    EXPECT_EQ(m->board->x, 0);
    EXPECT_EQ(m->board->y, 700);
    EXPECT_DOUBLE_EQ(m->cover->alpha * m->cover->fills.at(0).alpha, 0.6);
    const struct {
        const char* symbol;
        double x, y;
    } want[] = {
        {"setting_lang", 40, 780},     {"setting_music", 160, 780},
        {"setting_author", 280, 780},  {"setting_resource", 400, 780},
        {"setting_history", 520, 780}, {"setting_private", 40, 900},
        {"setting_cloud", 160, 900},   {"setting_tutorial", 280, 900},
    };
    ASSERT_EQ(m->btn_icons.size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        SCOPED_TRACE(want[i].symbol);
        const plat::Node* icon = stage.pic(want[i].symbol);
        ASSERT_TRUE(stage.reachable(icon));
        const plat::Point at = icon->local_to_global({0, 0});
        EXPECT_EQ(at.x, want[i].x);
        EXPECT_EQ(at.y, want[i].y);
    }
    // The close X on the board's top right corner, clear of the last icon of the first row.
    const plat::Point x = m->btn_x->local_to_global({0, 0});
    EXPECT_EQ(x.x + m->btn_x->width(), 720);
    EXPECT_EQ(x.y, 700);
    EXPECT_GE(x.x, 520 + 110);
    EXPECT_TRUE(stage.texts().empty()) << "the menu shows no text of its own";
}

// Each icon opens its page with ok_sound over the dimmed hub, the board and every icon down;
// the page's end brings the board back and the next tap works again.
TEST_F(Menu_test, EachIconOpensItsPageAndTheBoardReturnsWhenItCloses) {
    consent() = 1;  // the cloud icon goes straight to its page
    const struct {
        const char* icon;
        size_t kind;                    // index in open_pages
        std::function<void(Game_setting_mc&)> close;  // ends the page as a player would
    } cases[] = {
        {"setting_lang", 0, {}},
        {"setting_music", 1, {}},
        {"setting_author", 2, {}},
        {"setting_resource", 3, {}},
        {"setting_history", 4, {}},
        {"setting_private", 5, [this](Game_setting_mc& m) { ASSERT_TRUE(stage.tap(m.Loading_private_mc->agree_text.get())); }},
        {"setting_cloud", 6, {}},
        {"setting_tutorial", 7, {}},
    };
    auto m = open<Game_setting_mc>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.icon);
        stage.effects();
        ASSERT_TRUE(stage.tap_pic(c.icon));
        EXPECT_EQ(stage.effects(), Strings{"sud_ok"});
        std::vector<bool> want(8, false);
        want[c.kind] = true;
        EXPECT_EQ(open_pages(*m), want);
        EXPECT_FALSE(stage.pic("setting_lang")) << "the board is down";
        EXPECT_FALSE(m->check_open_yn);
        EXPECT_TRUE(m->cover->parent()) << "the cover stays";
        stage.step(3);  // a page that reads a file has drawn itself
        if (c.close)
            c.close(*m);
        else
            ASSERT_TRUE(stage.tap_pic("btn_cancel_x_big"));
        stage.step();
        EXPECT_EQ(open_pages(*m), std::vector<bool>(8, false));
        EXPECT_TRUE(board_up());
        EXPECT_TRUE(m->check_open_yn);
        EXPECT_EQ(m->fun_on, 1);
    }
    EXPECT_FALSE(m->download_refresh_yn);
}

TEST_F(Menu_test, CloseEndsTheMenuWithCancelSoundAndSavesNothing) {
    auto m = open<Game_setting_mc>();
    test_support::slot().clear_log();
    stage.effects();
    ASSERT_TRUE(stage.tap(m->btn_x.get()));
    EXPECT_EQ(m->fun_on, 2);
    EXPECT_FALSE(m->root()->parent());
    EXPECT_FALSE(m->download_refresh_yn);
    EXPECT_EQ(stage.effects(), Strings{"sud_cancel"});
    EXPECT_EQ(test_support::slot().flushes, 0);
    EXPECT_TRUE(test_support::slot().written.empty());
}

// Scene 1 plays on an opening only while its flag is 0 and no other scene holds the player; the
// scene player marks it seen at its end, so the next opening plays nothing.
TEST_F(Menu_test, SceneOneOnTheFirstOpeningOnly) {
    const struct {
        const char* name;
        int32_t flag;
        bool other_scene;
        bool plays;
    } cases[] = {
        {"first opening", 0, false, true},
        {"another scene is playing", 0, true, false},
        {"already seen", 1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart(2);
        played();
        Main::new_event_arr[1] = c.flag;
        Main::msg_on = c.other_scene;
        auto m = open<Game_setting_mc>();
        stage.step();
        EXPECT_EQ(scene_playing(), c.plays ? 1 : 0);
        EXPECT_EQ(Main::msg_on, c.plays || c.other_scene);
        if (!c.plays) {
            EXPECT_EQ(Main::new_event_arr[1], c.flag);
            continue;
        }
        // Every tap goes to the scene while it plays, none to the icons.
        stage.tap_at({40 + 55, 780 + 55});
        stage.step();
        EXPECT_EQ(open_pages(*m), std::vector<bool>(8, false));
        finish_scene();
        EXPECT_EQ(Main::new_event_arr[1], 1);
        EXPECT_FALSE(Main::msg_on);
        ASSERT_TRUE(stage.tap_pic("setting_lang")) << "the icons answer after the scene";
        m.reset();
        auto again = open<Game_setting_mc>();
        stage.step();
        EXPECT_EQ(scene_playing(), 0);
    }
}

// The cloud icon asks for the consent while it is not 1; agreeing opens the cloud page on the
// popup's end with no further tap, refusing returns to the menu and the next tap asks again.
TEST_F(Menu_test, CloudIconGoesThroughTheConsentUntilItIsGiven) {
    const struct {
        const char* name;
        double consent;
        const char* answer;  // in the popup; nullptr when no popup should show
        bool cloud_page;
        double consent_after;
    } cases[] = {
        {"never asked, agreed", 0, "agree", true, 1},
        {"never asked, refused", 0, "refuse", false, 2},
        {"refused before, agreed", 2, "agree", true, 1},
        {"refused before, refused again", 2, "refuse", false, 2},
        {"agreed before", 1, nullptr, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart(2);
        played();
        consent() = c.consent;
        auto m = open<Game_setting_mc>();
        ASSERT_TRUE(stage.tap_pic("setting_cloud"));
        if (c.answer) {
            ASSERT_TRUE(m->Loading_private_mc);
            EXPECT_TRUE(m->enter_cloud_yn);
            EXPECT_FALSE(m->Loading_cloud_mc);
            Private_policy_mc& p = *m->Loading_private_mc;
            ASSERT_TRUE(stage.tap(std::string(c.answer) == "agree" ? p.agree_text.get()
                                                                   : p.refuse_text.get()));
            stage.step();
            EXPECT_FALSE(m->Loading_private_mc);
            EXPECT_FALSE(m->enter_cloud_yn);
        }
        EXPECT_EQ(consent(), c.consent_after);
        EXPECT_EQ(m->Loading_cloud_mc != nullptr, c.cloud_page);
        EXPECT_EQ(board_up(), !c.cloud_page);
        EXPECT_EQ(m->check_open_yn, !c.cloud_page);
        if (c.cloud_page) continue;
        // A refusal is not final: the next tap asks again.
        ASSERT_TRUE(stage.tap_pic("setting_cloud"));
        EXPECT_TRUE(m->Loading_private_mc);
    }
}

// The privacy icon always shows the popup; opened there, a refusal takes back a consent given
// before, so the cloud icon asks again.
TEST_F(Menu_test, PrivacyIconRefusalTakesTheConsentBack) {
    consent() = 1;
    auto m = open<Game_setting_mc>();
    ASSERT_TRUE(stage.tap_pic("setting_private"));
    ASSERT_TRUE(m->Loading_private_mc);
    EXPECT_FALSE(m->enter_cloud_yn);
    ASSERT_TRUE(stage.tap(m->Loading_private_mc->refuse_text.get()));
    stage.step();
    EXPECT_EQ(consent(), 2);
    EXPECT_FALSE(m->Loading_cloud_mc) << "the privacy icon never leads on to the cloud";
    EXPECT_TRUE(board_up());
    ASSERT_TRUE(stage.tap_pic("setting_cloud"));
    EXPECT_TRUE(m->Loading_private_mc);
    EXPECT_FALSE(m->Loading_cloud_mc);
}

// A cloud page that ends after a download closes the menu in the same frame without a sound and
// reports it; one closed without a download leaves the menu open with its board back.
TEST_F(Menu_test, ADownloadClosesTheMenuAtOnceAndSilently) {
    for (bool downloaded : {true, false}) {
        SCOPED_TRACE(downloaded ? "downloaded" : "closed");
        restart(2);
        played();
        consent() = 1;
        auto m = open<Game_setting_mc>();
        ASSERT_TRUE(stage.tap_pic("setting_cloud"));
        ASSERT_TRUE(m->Loading_cloud_mc);
        stage.effects();
        m->Loading_cloud_mc->download_refresh_yn = downloaded;
        m->Loading_cloud_mc->finish();  // the page's own end, its sound its own affair
        stage.step();
        EXPECT_EQ(m->download_refresh_yn, downloaded);
        EXPECT_EQ(m->fun_on, downloaded ? 2 : 1);
        EXPECT_EQ(m->root()->parent() != nullptr, !downloaded);
        EXPECT_TRUE(stage.effects().empty());
        if (!downloaded) {
            EXPECT_TRUE(board_up());
        }
    }
}

}  // namespace
