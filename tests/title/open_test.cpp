// The title screen: tune and board, the hidden five-tap cloud entry, the language round trip
// and the two ways out.
#include <gtest/gtest.h>

#include "core/lang.h"
#include "game/open.h"
#include "settings/lang_screens.h"
#include "title_fixture.h"

namespace {

// Works the title screen through taps, by stage position or on what a player can reach, and reads
// the outcome from its public fields and the sound log. SetUp starts the screen in Chinese and
// empties that log, so a test begins with no effects pending. The tap count belongs to the screen
// and outlives a language change, whereas the board and its CLOUD button are taken down and only
// the board is built again. fun_on is 1 while the title stays up and 2 once it is left, with
// cloud_yn telling which way.
class Open_test : public title_test::Title_stage {
protected:
    void SetUp() override {
        Title_stage::SetUp();
        open = std::make_unique<Open>();
        plat::Stage::root().add_child(open->root());
        open->stage_start();
        effects();
    }
    void TearDown() override {
        // The screen goes first, while the language object, stage and sound that the base class
        // takes down still exist.
        open.reset();
        Title_stage::TearDown();
    }
    void tap_hidden(int times) {
        for (int i = 0; i < times; ++i) tap_at({168, 1070});
    }
    // Through the language button: choose the language named, then close the chooser.
    void switch_language(const std::string& name, const std::string& chooser_title) {
        ASSERT_TRUE(tap_pic("btn_set_lang"));
        EXPECT_EQ(open->sp_board, nullptr) << "the board is down while the chooser is open";
        ASSERT_TRUE(tap_text(name));
        // The title in the new language appears only after the reload and rebuild; until then the
        // chooser ignores its X, so closing has to wait for it.
        ASSERT_GT(frames_until([&] { return shows_text(chooser_title); }), 0);
        ASSERT_TRUE(tap_pic("cancel_x"));
        frames(2);
        ASSERT_NE(open->sp_board, nullptr) << "built again once the chooser has closed";
    }
    std::unique_ptr<Open> open;
};

TEST_F(Open_test, StartsTheTitleTuneAndShowsTheBoard) {
    EXPECT_EQ(plat::Sound::music_playing(), "sud_op");
    EXPECT_EQ(Sud::now_bg, 1);
    EXPECT_EQ(open->title_pic->symbol, "title_zh_tw");
    EXPECT_EQ(open->title_pic->y + open->title_pic->height(), Main::s_height / 2);
    EXPECT_EQ(open->btn_start->y, Main::s_height / 2 + 20);
    EXPECT_EQ(open->version->str, "1.01.21 64bit");
    EXPECT_EQ(open->lang_name->str, "繁體中文");
    EXPECT_EQ(open->btn_cloud, nullptr);
}

// Padding only fills up to two digits: 1, 1, 21 gives 1.01.21, while the 10 in 1, 10, 21 stays as
// it is.
TEST(Open_version, MinorAndPatchShowTwoDigits) {
    const struct {
        int a, b, c, bits;
        const char* shown;
    } cases[] = {{1, 1, 21, 64, "1.01.21 64bit"},
                 {1, 10, 21, 64, "1.10.21 64bit"},
                 {2, 0, 9, 32, "2.00.09 32bit"},
                 {12, 99, 10, 64, "12.99.10 64bit"}};
    for (const auto& c : cases) EXPECT_EQ(Open::version_text(c.a, c.b, c.c, c.bits), c.shown);
}

TEST_F(Open_test, TheFifthHiddenTapShowsOneCloudButton) {
    tap_hidden(4);
    EXPECT_EQ(open->btn_cloud, nullptr);
    EXPECT_TRUE(effects().empty()) << "the first four are silent";
    tap_hidden(1);
    ASSERT_NE(open->btn_cloud, nullptr);
    EXPECT_EQ(effects(), std::vector<std::string>{"sud_system"});
    // Kept to compare identity: the sixth tap sounds and counts again but must leave this same
    // button in place.
    auto* first = open->btn_cloud.get();
    tap_hidden(1);
    EXPECT_EQ(effects(), std::vector<std::string>{"sud_system"});
    EXPECT_EQ(open->btn_cloud.get(), first) << "no second button";
    EXPECT_EQ(open->tap_times, 6);
}

TEST_F(Open_test, TheLanguageRoundTripFollowsEveryChoice) {
    tap_hidden(5);
    ASSERT_NE(open->btn_cloud, nullptr);
    switch_language("English", "Choose a language");
    EXPECT_EQ(open->title_pic->symbol, "title_en");
    EXPECT_EQ(open->lang_name->str, "English");
    EXPECT_EQ(open->version->str, "1.01.21 64bit");
    EXPECT_EQ(open->btn_cloud, nullptr) << "the rebuilt board has no CLOUD button";
    EXPECT_FALSE(shows_text("CLOUD"));
    // The count stands at 5 from before the switch, so this tap makes it 6. The button therefore
    // has to appear at any count from 5 up when the board has none, not just at exactly 5.
    tap_hidden(1);
    EXPECT_NE(open->btn_cloud, nullptr) << "the count was kept: one more tap shows it";
    EXPECT_EQ(open->tap_times, 6);

    switch_language("繁體中文", "選擇語言");
    EXPECT_EQ(open->title_pic->symbol, "title_zh_tw");
    EXPECT_EQ(open->lang_name->str, "繁體中文");
    EXPECT_EQ(open->fun_on, 1);
}

TEST_F(Open_test, LeavesByStartOrByCloud) {
    const struct {
        const char* control;
        bool cloud_yn;
    } cases[] = {{"start", false}, {"cloud", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        // A fresh screen for each way out, as the last one has been left and its tap count must
        // start again from 0.
        open = std::make_unique<Open>();
        plat::Stage::root().add_child(open->root());
        open->stage_start();
        if (c.cloud_yn) {
            tap_hidden(5);
            // The fifth hidden tap has played sud_system too; left in the log, it would make two
            // where the check below expects one.
            effects();
            ASSERT_TRUE(tap_text("CLOUD"));
        } else {
            ASSERT_TRUE(tap_pic("btn_start"));
        }
        EXPECT_EQ(open->fun_on, 2);
        EXPECT_EQ(open->cloud_yn, c.cloud_yn);
        EXPECT_EQ(effects(), std::vector<std::string>{"sud_system"});
        EXPECT_EQ(open->root()->parent(), nullptr);
        EXPECT_EQ(open->root()->num_children(), 0) << "background and board taken down";
        EXPECT_FALSE(tap_pic("btn_set_lang")) << "nothing left to tap";
    }
}

}  // namespace
