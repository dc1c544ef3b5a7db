// Pages, the transition and the rate prompt.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/data.h"
#include "core/lang.h"
#include "game/game_pages.h"
#include "game/game_run.h"
#include "loop_fixture.h"
#include "model/game_run_flags.h"
#include "model/game_time.h"
#include "model/glorb.h"
#include "model/shop.h"
#include "platform/device.h"
#include "platform/render.h"

namespace {

using Pages_test = Loop_test;

// Every node under n (itself included) that pred picks, in drawing order.
std::vector<plat::Node*> nodes_where(plat::Node& n, const std::function<bool(const plat::Node&)>& pred) {
    // Walks depth first, a parent before its children, and goes into hidden containers as well.
    // The pointers are borrowed from the tree and hold as long as those nodes stay in it.
    std::vector<plat::Node*> out;
    if (pred(n)) out.push_back(&n);
    if (auto* c = dynamic_cast<plat::Container*>(&n))
        for (const auto& child : c->children())
            for (plat::Node* m : nodes_where(*child, pred)) out.push_back(m);
    return out;
}

// Copies the drawn stage into a vector of its own, so two drawings can be compared. Rows are
// copied one by one because a surface's pitch may be wider than its width times the four bytes of
// a pixel.
std::vector<uint32_t> stage_pixels() {
    SDL_Surface* s = plat::render_stage_offscreen();
    std::vector<uint32_t> out(size_t(s->w) * size_t(s->h));
    for (int y = 0; y < s->h; ++y)
        std::memcpy(out.data() + size_t(y) * size_t(s->w), static_cast<const uint8_t*>(s->pixels) + y * s->pitch,
                    size_t(s->w) * 4);
    return out;
}

// The calendar over the rest page's hub: the page and the hub stand still under its dim cover and
// are drawn from one kept picture, yet every frame is the one drawing the stage whole gives, and
// a change beneath shows on its own frame. The letters say how the three frames after each change
// used the picture: n drawn whole, m the picture made, u drawn over it.
TEST_F(Pages_test, TheCalendarOverTheHubDrawsAsTheWholeStageAndShowsEachChangeBeneathAtOnce) {
    Game_time::login_time = 1700028800;  // a game clock, on which the gem ad chest shows
    Game_time::game_pass_sec = 0;
    Main::ad_ready_yn = true;
    Game_time::login_date_arr = {0, 0, 0};  // the sign-in due
    auto rest = open<Game_rest_page_mc>();
    stage.step();
    auto is_chest = [](const plat::Node& n) {
        auto* b = dynamic_cast<const plat::Bitmap*>(&n);
        return b && b->symbol == "ad_chest_red";
    };
    // Exactly one chest is required here, because a later step takes element 0 of the same search
    // and hides its parent; with no chest that would index an empty list.
    ASSERT_EQ(nodes_where(plat::Stage::root(), is_chest).size(), 1u);
    ASSERT_TRUE(stage.tap_pic("calendar"));
    stage.step();
    ASSERT_TRUE(stage.text(Lang::text_sign_in));

    // The steps run in order on one stage and each builds on the one before. "nmu" means the
    // change is drawn whole, then the picture is made, then used. "uuu" needs the picture left by
    // the step before, and "nnn" follows when the calendar is gone and no cover asks for a
    // picture.
    const struct {
        const char* what;
        std::function<void()> change;
        const char* uses;
    } steps[] = {
        {"the calendar open", [] {}, "nmu"},
        {"unchanged", [] {}, "uuu"},
        {"a figure of the hub's board rewritten", [] {
             // The board's text is rewritten on the flag, so the figure and the flag are set
             // together; the figure alone would change nothing on the stage.
             Glorb::glorb.ap += 5;
             Game_run_flags::abi_text_change_yn = true;
         }, "nmu"},
        {"the hero's form changed", [] {
             Glorb::glorb.typee = 7;
             Game_run::change_glorb_yn = true;
         }, "nmu"},
        {"the gems on the bar changed", [] {
             Shop::add_gem(500);
             Game_run_flags::gem_change_yn = true;
         }, "nmu"},
        {"the chest gone", [&] { nodes_where(plat::Stage::root(), is_chest)[0]->parent()->visible = false; }, "nmu"},
        {"signed in: the calendar closed", [&] { ASSERT_TRUE(stage.tap_text(Lang::text_sign_in)); }, "nnn"},
    };
    auto marked = [](const plat::Node& n) { return n.cache_stage_below; };
    for (const auto& st : steps) {
        SCOPED_TRACE(st.what);
        st.change();
        // One step carries out the change. The three drawings that follow have no step between
        // them, so their differences in use come from the kept picture alone.
        stage.step();
        std::string uses;
        for (int f = 1; f <= 3; ++f) {
            const std::vector<uint32_t> kept = stage_pixels();
            // Read before the second drawing, which would overwrite it. The index relies on the
            // enum's order: 0 drawn whole, 1 made, 2 used.
            uses += "nmu"[int(plat::detail::last_kept_stage_use())];
            const std::vector<plat::Node*> covers = nodes_where(plat::Stage::root(), marked);
            // With the mark off, the same stage is drawn whole for comparison. The mark goes back
            // on the same nodes before the next frame, and the kept picture has to survive this
            // detour, or "u" would never follow.
            for (plat::Node* n : covers) n->cache_stage_below = false;
            EXPECT_TRUE(kept == stage_pixels()) << "frame " << f;
            for (plat::Node* n : covers) n->cache_stage_below = true;
        }
        EXPECT_EQ(uses, st.uses);
    }
    EXPECT_FALSE(stage.text(Lang::text_sign_in));
    // The form set several steps earlier is still shown, so closing the calendar did not bring an
    // old picture back.
    EXPECT_TRUE(stage.pic("glorb_7"));
}

TEST_F(Pages_test, PagesAlternateFromTheSecondBackgroundOfRestAndTheFirstOfBattle) {
    // Each page moves the type on as it opens: from 1 the rest page takes 2, the battle page then
    // takes 1, and so on.
    Game_time::now_bg_type = 1;  // as the first page finds it
    const char* expected[] = {"bg_rest_2", "bg_battle_1", "bg_rest_2", "bg_battle_1"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        std::unique_ptr<ui::Screen> p;
        if (i % 2 == 0) p = open<Game_rest_page_mc>();
        else p = open<Game_battle_page_mc>();
        EXPECT_TRUE(stage.pic(expected[i]));
        // The page is taken off before p is destroyed at the end of the turn, so the next lookup
        // can find just the new page's background.
        page->remove_child(p->root());
    }
}

TEST_F(Pages_test, AFormChangedOnTheRestPageShowsOnTheNextFrame) {
    auto rest = open<Game_rest_page_mc>();
    EXPECT_TRUE(stage.pic("glorb_1"));
    Glorb::glorb.typee = 7;
    stage.step();
    EXPECT_TRUE(stage.pic("glorb_1")) << "no swap without the flag";
    Game_run::change_glorb_yn = true;
    stage.step();
    // The page clears the flag when it has swapped the picture, so one change is handled once.
    EXPECT_FALSE(Game_run::change_glorb_yn);
    EXPECT_TRUE(stage.pic("glorb_7"));
    EXPECT_FALSE(stage.pic("glorb_1"));
}

TEST_F(Pages_test, TheHubsBattleButtonEndsTheRestPage) {
    auto rest = open<Game_rest_page_mc>();
    ASSERT_TRUE(stage.tap_text("Battle"));
    stage.step();
    // fun_on is 1 while a screen runs and 2 once it has ended; the owner reads it to move on.
    EXPECT_EQ(rest->fun_on, 2);
    EXPECT_FALSE(stage.pic("bg_rest_2")) << "taken down";
}

TEST_F(Pages_test, TheTransitionRemovesElevenBlocksAFrameAndTakesEveryTapForThirtyFiveFrames) {
    // The rest page is opened first so that the transition lies above it and catches the taps
    // meant for Battle.
    auto rest = open<Game_rest_page_mc>();
    auto trans = open<Trans>();
    // 385 blocks at 11 a frame last exactly 35 frames, which is why the loop ends there with the
    // grid empty.
    ASSERT_EQ(trans->grid->children().size(), 385u);
    for (int f = 1; f <= 35; ++f) {
        stage.step();
        ASSERT_EQ(trans->remove_num, 11 * f) << f;
        if (f < 35) {
            EXPECT_EQ(trans->fun_on, 1);
            EXPECT_FALSE(stage.tap_text("Battle")) << "under the cover at frame " << f;
        }
    }
    EXPECT_EQ(trans->fun_on, 2);
    EXPECT_TRUE(trans->grid->children().empty());
    // The refused taps must not have been stored up: the page is still running until the tap
    // below.
    EXPECT_EQ(rest->fun_on, 1);
    EXPECT_TRUE(stage.tap_text("Battle"));
}

TEST_F(Pages_test, ThePromptShowsAtFortyAndAtEightyOnStoreBuildsOnly) {
    // An expected 0 means no prompt; 1 and 2 name the first and second. From phase 1, level 79
    // gives 0 and level 80 gives 2. Phase 2 stays silent at level 200, as does 9, the phase a Yes
    // leaves behind, and platform 1 is never asked.
    const struct {
        int32_t platform, phase, lv, expected;
    } cases[] = {
        {2, 0, 39, 0}, {2, 0, 40, 1}, {3, 0, 80, 1},  // at 80 from phase 0: the first prompt now
        {2, 1, 79, 0}, {3, 1, 80, 2}, {2, 2, 200, 0}, {2, 9, 200, 0}, {1, 0, 200, 0}, {1, 1, 200, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.platform << " " << c.phase << " " << c.lv);
        EXPECT_EQ(rank_prompt_phase(c.platform, c.phase, c.lv), c.expected);
    }
}

TEST_F(Pages_test, YesToThePromptPaysTwoThousandGemsOnceAndCancelKeepsThePhase) {
    const struct {
        const char* answer;  // a text, or the picture of the X
        int32_t phase, gems;
        std::vector<std::string> effects;
    } cases[] = {{"Yes", 9, 2000, {"sud_ok"}}, {"cancel_x", 1, 0, {"sud_cancel"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        TearDown();
        SetUp();
        Main::platform = 2;
        Main::rank_phase = 1;
        // The payment is measured as a difference, so the gems the fixture starts with don't
        // matter.
        const double before = Shop::gem_num;
        auto prompt = open<Rank_game>();
        // Drops the effects played so far, so the list compared below holds just the sound of the
        // answer.
        stage.effects();
        // The answer is tried as a text first; "cancel_x" is no text on the prompt, so it falls
        // through to the picture.
        ASSERT_TRUE(stage.tap_text(c.answer) || stage.tap_pic(c.answer));
        stage.step();
        EXPECT_EQ(prompt->fun_on, 2);
        EXPECT_EQ(Main::rank_phase, c.phase);
        EXPECT_EQ(Shop::gem_num - before, c.gems);
        EXPECT_EQ(Game_run::gem_change_yn, c.gems > 0);
        EXPECT_EQ(stage.effects(), c.effects);
        EXPECT_EQ(plat::Device::take_opened_urls().size(), c.gems > 0 ? 1u : 0u);
    }
}

// The update board and the rate prompt send a store build to its own store's page; the desktop
// build has none and opens nothing.
TEST_F(Pages_test, TheStorePageOfEachBuildType) {
    const struct {
        int32_t platform;
        std::vector<std::string> opened;
    } cases[] = {
        {1, {}},
        {2, {"https://glorbgame.com/get/android"}},
        {3, {"https://glorbgame.com/get/ios"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.platform);
        Main::platform = c.platform;
        // Empties the list of addresses left by earlier calls, so each case sees its own.
        plat::Device::take_opened_urls();
        open_store_page();
        EXPECT_EQ(plat::Device::take_opened_urls(), c.opened);
    }
}

TEST_F(Pages_test, UpdateNotesOnlyForASaveOfAnOlderBuildThanTheLatest) {
    const struct {
        int64_t last, latest;
        bool shown;
    } cases[] = {{10000, 10121, false}, {10120, 10121, true}, {10121, 10121, false},
                 {10122, 10121, false}, {10001, 10121, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.last << " " << c.latest);
        EXPECT_EQ(Game_run::update_notes_due(c.last, c.latest), c.shown);
    }
}

}  // namespace
