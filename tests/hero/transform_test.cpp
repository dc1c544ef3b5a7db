// The form screen: what a page shows of locked, unlocked and new forms, the paging, the new mark
// cleared and stored at a tap, and OK, which puts an unlocked form on and stores it at once.
#include "hero/game_transform_mc.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/lang.h"
#include "core/main.h"
#include "hero_screen_fixture.h"
#include "model/game_run_flags.h"

namespace {

using hero_test::Hero_screen_test;

// Forms sit two to a page, so form n is on page (n + 1) / 2. The helpers turn a page into short
// texts and set the two flags of a form, which has to happen before the screen reads them.
class Transform_test : public Hero_screen_test {
protected:
    // What each cell of the page shows: "form N", "locked", "" when empty; "+new" for the badge.
    static std::vector<std::string> cells(const Game_transform_mc& t) {
        std::vector<std::string> out;
        for (int c = 1; c <= 2; ++c) {
            std::string s;
            for (const auto& n : t.grid->cell(c)->children()) {
                // Children that are not pictures are passed over, so an empty cell yields an empty
                // text.
                auto* pic = dynamic_cast<const plat::Bitmap*>(n.get());
                if (!pic) continue;
                // The texts are joined in child order, so "form 2+new" also requires the badge to
                // come after the form's picture, that is, to be drawn on top of it.
                if (pic->symbol == "mark_new") s += "+new";
                else if (pic->symbol == "unknow_glorb") s += "locked";
                else s += "form " + pic->symbol.substr(pic->symbol.find('_') + 1);
            }
            out.push_back(s);
        }
        return out;
    }
    // Sets both flags, since the new flag is true from the start and a form meant as already seen
    // needs it cleared.
    static void unlock(int n, bool fresh) {
        Glorb::glorb_type_open_yn_arr[size_t(n)] = true;
        Glorb::glorb_type_open_new_yn_arr[size_t(n)] = fresh;
    }
    // The cell's box, which takes its taps.
    bool tap_cell(const Game_transform_mc& t, int c) { return stage.tap(t.grid->cell(c)->parent()); }
};

TEST_F(Transform_test, PagesShowTwoFormsEachAndTheArrowsStopAtOneAndEight) {
    unlock(2, true);
    unlock(4, false);
    unlock(15, true);
    auto t = open<Game_transform_mc>();
    struct Page {
        int page;
        std::vector<std::string> cells;
    };
    // 15 forms fill seven pages and the first cell of the eighth. Form 1 is open without any
    // unlock.
    const Page pages[] = {
        {1, {"form 1", "form 2+new"}}, {2, {"locked", "form 4"}}, {3, {"locked", "locked"}},
        {4, {"locked", "locked"}},     {5, {"locked", "locked"}}, {6, {"locked", "locked"}},
        {7, {"locked", "locked"}},     {8, {"form 15+new", ""}},
    };
    stage.effects();
    ASSERT_TRUE(stage.tap(t->grid->arrow_l.get()));
    EXPECT_EQ(t->grid->page(), 1);
    EXPECT_EQ(stage.effects(), std::vector<std::string>{}) << "silent on page 1";
    for (const Page& p : pages) {
        SCOPED_TRACE(p.page);
        EXPECT_EQ(t->grid->page(), p.page);
        EXPECT_EQ(t->grid->page_text->str, std::to_string(p.page));
        EXPECT_EQ(cells(*t), p.cells);
        // Each round checks its page and then taps right, so the next row finds the next page. On
        // page 8 the tap makes no sound and the page stays.
        ASSERT_TRUE(stage.tap(t->grid->arrow_r.get()));
        EXPECT_EQ(stage.effects(), p.page < 8 ? std::vector<std::string>{"sud_ok"}
                                              : std::vector<std::string>{});
    }
    EXPECT_EQ(t->grid->page(), 8) << "no page after the eighth";
}

TEST_F(Transform_test, ATapShowsTheFormOrQuestionMarksAndClearsANewMarkAtOnce) {
    struct Case {
        const char* what;
        bool unlocked, fresh;
        bool want_stored;  // the cleared mark written and flushed
    };
    // In the locked row fresh is not set by the test; it states the flag's starting value, which a
    // tap on a locked form must leave alone.
    const Case cases[] = {
        {"locked", false, true, false},
        {"unlocked and new", true, true, true},
        {"unlocked, seen", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        if (c.unlocked) unlock(2, c.fresh);
        auto t = open<Game_transform_mc>();
        // Cleared after opening, so that a write found below comes from the tap.
        slot().clear_log();
        stage.effects();
        ASSERT_TRUE(tap_cell(*t, 2));
        EXPECT_EQ(stage.effects(), std::vector<std::string>{"sud_ok"});
        EXPECT_EQ(t->selected_form(), 2);
        ASSERT_TRUE(t->show_info_yn());
        EXPECT_EQ(t->name_text->str, c.unlocked ? Lang::text_glorb_name_arr[2] : "????");
        EXPECT_EQ(t->dsc_text->str, c.unlocked ? Lang::text_glorb_skill_dsc_arr[2] : "????");
        // OK can be reached for a locked form too; the refusal comes only when it is tapped.
        EXPECT_TRUE(stage.reachable(t->btn_ok.get()));
        EXPECT_EQ(cells(*t)[1], c.unlocked ? "form 2" : "locked") << "no badge after the tap";
        EXPECT_EQ(Glorb::glorb_type_open_new_yn_arr[2], c.fresh && !c.unlocked);
        EXPECT_EQ(slot().wrote("glorb_type_open_new_yn_arr"), c.want_stored);
        EXPECT_EQ(slot().flushes > 0, c.want_stored);
        // Closing without choosing keeps the cleared mark and wears the same form.
        ASSERT_TRUE(stage.tap(t->btn_x.get()));
        EXPECT_EQ(t->fun_on, 2);
        EXPECT_EQ(hero().typee, 1);
        EXPECT_FALSE(Game_run_flags::change_glorb_yn);
    }
}

// Covers another form, the form already worn, which is stored all the same, and a locked one,
// which is refused with the screen left open.
TEST_F(Transform_test, OkPutsOnAnUnlockedFormAndStoresItAtOnce) {
    struct Case {
        int form;
        bool unlocked;
    };
    for (const Case& c : {Case{5, true}, Case{1, true}, Case{6, false}}) {
        SCOPED_TRACE(c.form);
        TearDown();
        SetUp();
        hero().typee = 1;
        if (c.form != 1 && c.unlocked) unlock(c.form, false);
        auto t = open<Game_transform_mc>();
        // Form 5 is on page (5 + 1) / 2 = 3, so two turns are made, and its cell is (5 - 1) % 2 +
        // 1 = 1. Form 6 shares the page in cell 2.
        for (int p = 1; p < (c.form + 1) / 2; ++p) t->grid->turn(1);
        ASSERT_TRUE(tap_cell(*t, (c.form - 1) % 2 + 1));
        ASSERT_EQ(t->selected_form(), c.form);
        stage.effects();
        slot().clear_log();
        ASSERT_TRUE(stage.tap(t->btn_ok.get()));
        if (c.unlocked) {
            EXPECT_EQ(stage.effects(), std::vector<std::string>{"sud_manyhappen"});
            EXPECT_EQ(hero().typee, c.form);
            EXPECT_EQ(t->fun_on, 2);
            EXPECT_TRUE(Game_run_flags::change_glorb_yn);
            // A phone may end the game without an end event: the form is on storage now.
            EXPECT_TRUE(slot().wrote("glorb"));
            EXPECT_EQ(slot().flushes, 1);
            const plat::Value* stored = slot().get("glorb");
            ASSERT_TRUE(stored);
            EXPECT_EQ(stored->get("typee")->as_int(), c.form);
        } else {
            EXPECT_EQ(stage.effects(), std::vector<std::string>{"sud_forbid"});
            EXPECT_EQ(hero().typee, 1);
            // 1 means that the screen is still open; closing it sets 2.
            EXPECT_EQ(t->fun_on, 1);
            EXPECT_FALSE(Game_run_flags::change_glorb_yn);
            EXPECT_EQ(slot().flushes, 0);
        }
    }
    // The hub's recount after the screen gives form 5 its shield.
    hero().typee = 5;
    Glorb::re_count_abi_bonus_glorb();
    EXPECT_EQ(Glorb::glorb_shield_multi_bonus, 100);
}

TEST_F(Transform_test, APageChangeOrTheEmptyCellForgetsTheSelection) {
    unlock(2, false);
    auto t = open<Game_transform_mc>();
    ASSERT_TRUE(tap_cell(*t, 2));
    ASSERT_TRUE(t->show_info_yn());
    ASSERT_TRUE(stage.tap(t->grid->arrow_r.get()));
    EXPECT_FALSE(t->show_info_yn()) << "OK is not offered any more";
    EXPECT_EQ(t->selected_form(), 0);
    EXPECT_EQ(t->grid->selected(), 0);

    // The arrow has already led to page 2, so six turns reach page 8.
    for (int p = 2; p < 8; ++p) t->grid->turn(1);
    ASSERT_TRUE(tap_cell(*t, 1));
    ASSERT_TRUE(t->show_info_yn());
    stage.effects();
    ASSERT_TRUE(tap_cell(*t, 2));  // page 8's empty cell
    // The empty cell answers with the same sound as a form but clears the selection.
    EXPECT_EQ(stage.effects(), std::vector<std::string>{"sud_ok"});
    EXPECT_FALSE(t->show_info_yn());
    EXPECT_EQ(t->selected_form(), 0);
    EXPECT_EQ(t->grid->selected(), 0);
}

// The scene needs both conditions: not seen before and no other scene running. The last row is
// unseen, but the running scene keeps it back.
TEST_F(Transform_test, SceneNineOnTheFirstOpening) {
    struct Case {
        int32_t seen;
        bool scene_running, want_scene;
    };
    for (const Case& c : {Case{0, false, true}, Case{1, false, false}, Case{0, true, false}}) {
        SCOPED_TRACE(c.seen);
        TearDown();
        SetUp();
        Main::new_event_arr[9] = c.seen;
        Main::msg_on = c.scene_running;
        // Built directly, because the constructor alone has to start the scene, without a step of
        // the stage.
        Game_transform_mc t;
        EXPECT_EQ(Game_run_popups::Msg_many->msg_on == 1, c.want_scene);
        if (c.want_scene) {
            EXPECT_EQ(Game_run_popups::Msg_many->msg_num, 9);
        }
    }
}

}  // namespace
