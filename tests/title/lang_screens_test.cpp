// The two language screens: a choice reloads the texts with taps shut out until it has loaded;
// the title chooser rebuilds itself and stays open, the settings page stores and closes.
#include <gtest/gtest.h>

#include "core/data.h"
#include "core/lang.h"
#include "model/enemy.h"
#include "model/shop.h"
#include "model/skill.h"
#include "settings/lang_screens.h"
#include "title_fixture.h"

using title_test::ticks;

namespace {

// Runs the title chooser and the settings page on a stage that starts in Chinese, language 1, with
// nothing stored in the in-memory slot. A test shows a screen, taps a row and pumps frames,
// because the load that the tap starts finishes only over later frames. The chooser then sets
// check_open_yn again, while the settings page goes to fun_on 2. Reading effects() empties the
// sound log, so a check covers just the sounds since the last read.
class Lang_screens : public title_test::Title_stage {
protected:
    template <class T>
    std::unique_ptr<T> show() {
        // The root must be on the stage before a tap, since taps are sent as stage positions
        // worked out through a node's parent. The caller owns the screen and must keep it while
        // the test runs.
        auto s = std::make_unique<T>();
        plat::Stage::root().add_child(s->root());
        return s;
    }
    int saved_lang() const {
        // A missing key reads as 0, which is how the tests see that no choice was stored.
        const plat::Value* v = Data::savedata_arr[0]->get("which_lang");
        return v ? int(v->as_int()) : 0;
    }
};

TEST_F(Lang_screens, TitleChooserRebuildsInTheChosenLanguageAndStaysOpen) {
    auto c = show<Lang_click>();
    EXPECT_EQ(c->title->str, "選擇語言");
    EXPECT_EQ(ticks(c->rows), (std::vector<std::string>{"choice_square_2", "choice_square"}));
    tap(*c->rows[1]);
    EXPECT_EQ(effects(), std::vector<std::string>{"sud_system"});
    EXPECT_FALSE(c->check_open_yn);
    auto* old_board = c->board.get();

    // The count is -1 past the budget of 10 frames, so above 0 means the load ended in time, yet
    // not within the tap itself.
    ASSERT_GT(frames_until([&] { return c->check_open_yn; }), 0);
    EXPECT_EQ(Lang::which_lang, 2);
    EXPECT_NE(c->board.get(), old_board) << "built again";
    EXPECT_EQ(c->title->str, "Choose a language");
    EXPECT_EQ(ticks(c->rows), (std::vector<std::string>{"choice_square", "choice_square_2"}));
    EXPECT_EQ(c->fun_on, 1);
    EXPECT_EQ(c->cover->parent(), c->root().get()) << "the cover stays";
    EXPECT_EQ(saved_lang(), 0) << "the title chooser stores nothing";

    tap(*c->btn_x);
    EXPECT_EQ(c->fun_on, 2);
    EXPECT_EQ(effects(), std::vector<std::string>{"sud_cancel"});
    EXPECT_EQ(c->root()->num_children(), 0) << "board and cover taken down";
}

TEST_F(Lang_screens, NoTapCountsWhileTheTextsReload) {
    auto c = show<Lang_click>();
    tap(*c->rows[1]);
    // Drops the sound of the accepted tap, so that the empty log below speaks for the two refused
    // ones alone.
    effects();
    tap(*c->btn_x);     // the close X during the reload
    tap(*c->rows[0]);   // and the other row
    EXPECT_EQ(c->fun_on, 1);
    EXPECT_TRUE(effects().empty());
    ASSERT_GT(frames_until([&] { return c->check_open_yn; }), 0);
    EXPECT_EQ(Lang::which_lang, 2) << "the second row started no load";
    frames(3);
    EXPECT_EQ(c->title->str, "Choose a language");
    tap(*c->btn_x);  // after the rebuild it closes
    EXPECT_EQ(c->fun_on, 2);
}

TEST_F(Lang_screens, TheLanguageInUseReloadsToo) {
    auto c = show<Lang_click>();
    tap(*c->rows[0]);
    EXPECT_FALSE(c->check_open_yn);
    // Choosing the row already ticked still sets the language object to 1, loading; it reaches 2
    // when done.
    EXPECT_EQ(lang->fun_on, 1);
    ASSERT_GT(frames_until([&] { return c->check_open_yn; }), 0);
    EXPECT_EQ(c->title->str, "選擇語言");
}

TEST_F(Lang_screens, TablesCarryNamesOfTheNewLanguage) {
    const std::string zh_enemy = Enemy::base_enemy_arr.at(1).namee;
    const std::string zh_skill = Skill::base_skill_arr.at(1).namee;
    const std::string zh_item = Shop::base_shop_item_arr.at(1).namee;
    for (int page = 0; page < 2; ++page) {
        SCOPED_TRACE(page == 0 ? "title chooser" : "settings page");
        // Both steps put the second round back to Chinese. With the English tables of the first
        // round left in place, the comparisons with the Chinese names would pass even if the
        // settings page rebuilt nothing.
        load(1);
        Main::init_vars_lang();
        std::unique_ptr<ui::Screen> s;
        plat::Container_ptr english_row;
        if (page == 0) {
            auto c = show<Lang_click>();
            english_row = c->rows[1];
            s = std::move(c);
        } else {
            auto g = show<Game_setting_lang_mc>();
            english_row = g->rows[1];
            s = std::move(g);
        }
        tap(*english_row);
        ASSERT_GT(frames_until([&] { return s->check_open_yn || s->fun_on == 2; }), 0);
        EXPECT_EQ(Enemy::base_enemy_arr.at(1).namee, Lang::text_enemy_name_arr.at(1));
        EXPECT_NE(Enemy::base_enemy_arr.at(1).namee, zh_enemy);
        EXPECT_NE(Skill::base_skill_arr.at(1).namee, zh_skill);
        EXPECT_NE(Shop::base_shop_item_arr.at(1).namee, zh_item);
    }
}

TEST_F(Lang_screens, SettingsPageStoresTheChoiceAndCloses) {
    auto g = show<Game_setting_lang_mc>();
    EXPECT_EQ(g->title->str, "選擇語言");
    EXPECT_EQ(g->board->y, Main::lower_y);
    tap(*g->rows[1]);
    tap(*g->rows[0]);  // a second tap during the reload starts no second load
    EXPECT_EQ(effects(), std::vector<std::string>{"sud_system"});
    ASSERT_GT(frames_until([&] { return g->fun_on == 2; }), 0);
    EXPECT_EQ(Lang::which_lang, 2);
    EXPECT_EQ(Lang::text_choose_lang, "Choose a language");
    EXPECT_EQ(saved_lang(), 2) << "stored at once";
    // The row's sound was read above, so this one comes from the page closing itself, without a
    // tap on the X.
    EXPECT_EQ(effects(), std::vector<std::string>{"sud_cancel"});
    EXPECT_EQ(g->root()->parent(), nullptr);
}

TEST_F(Lang_screens, SettingsCloseButtonChangesNothing) {
    auto g = show<Game_setting_lang_mc>();
    tap(*g->btn_x);
    EXPECT_EQ(g->fun_on, 2);
    EXPECT_EQ(effects(), std::vector<std::string>{"sud_cancel"});
    EXPECT_EQ(lang->fun_on, 2) << "no reload";
    frames(3);
    EXPECT_EQ(Lang::which_lang, 1);
    EXPECT_EQ(saved_lang(), 0);
    g->clear_vars();
    EXPECT_EQ(g->board, nullptr);
    EXPECT_TRUE(g->rows.empty());
}

}  // namespace
