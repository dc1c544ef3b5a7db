/*
 * Checks the helpers that other tests stand on: the reset of the game's global state, and the
 * stage driver that finds, taps and drags what is drawn. The first test dirties many globals,
 * resets, and then fires events to show that no old handler still answers. The stage tests share a
 * fixture that builds one small screen, where tap handlers append to a log, so a test can tell
 * which handler ran as well as whether the tap counted. Children added later lie on top, so the
 * order in which the screen is built decides what can be reached.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/lang.h"
#include "core/main.h"
#include "core/sud.h"
#include "model/game_run_flags.h"
#include "model/shop.h"
#include "platform/device.h"
#include "platform/runtime.h"
#include "tests/support/stage.h"
#include "tests/support/world.h"

namespace {

using namespace plat;
using test_support::reset_world;

TEST(World, ResetLeavesNothingOfTheTestBefore) {
    reset_world();
    // Read after a reset, so the later comparison needs no fixed starting amount.
    const double new_coins = Shop::coin_num;

    // Everything a test may leave behind.
    int calls = 0;
    Stage::root().add_child(Container::create());
    // The three handles stay alive to the end of the test. If calls is still 0 after the reset, it
    // is because reset_world dropped the handlers and not because the handles went out of scope.
    auto frame = Frame_clock::subscribe([&] { ++calls; });
    auto back = App::on_back_key([&] { ++calls; });
    auto release = Input::on_release([&](const Pointer_event&) { ++calls; });
    App::exit();
    App::set_keys_enabled(false);
    Game_run_flags::coin_change_yn = Game_run_flags::battle_pause_yn = true;
    Shop::add_coin(500);
    Main::new_event_arr[3] = 1;
    Main::msg_on = true;
    test_support::slot(0).set("gem_num", Value(9));
    Sud::ok_sound.play(Sud::vocontrol_sound_tran);
    Device::open_url("https://example.org/");

    reset_world();
    EXPECT_EQ(Stage::root().num_children(), 0);
    // Each event would raise calls if its handler had survived. The back key comes before the
    // check of exit_requested, so pressing it with no handler left must not ask for an exit
    // either.
    Frame_clock::tick();
    App::back_key();
    Input::press({1, 1});
    Input::release({1, 1});
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(App::exit_requested());
    EXPECT_TRUE(App::keys_enabled());
    EXPECT_FALSE(Game_run_flags::coin_change_yn || Game_run_flags::battle_pause_yn);
    EXPECT_EQ(Shop::coin_num, new_coins);
    EXPECT_EQ(Main::new_event_arr[3], 0);
    EXPECT_FALSE(Main::msg_on);
    EXPECT_TRUE(test_support::slot(0).keys().empty());
    EXPECT_TRUE(Sound::take_effects().empty());
    EXPECT_TRUE(Device::take_opened_urls().empty());
}

TEST(World, LanguageFileLoadedOnRequest) {
    reset_world(2);
    EXPECT_EQ(Lang::which_lang, 2);
    // A copy, since the next reset loads another language into the same string.
    const std::string english = Lang::text_yes;
    EXPECT_FALSE(english.empty());
    reset_world(1);
    EXPECT_EQ(Lang::which_lang, 1);
    EXPECT_FALSE(Lang::text_yes.empty());
    EXPECT_NE(Lang::text_yes, english);
    reset_world(0);
    EXPECT_EQ(Lang::text_yes, "");
}

// A screen of a button (a named container: a backing under a label that lets taps through), a
// picture, a text and a picture under a cover, a clipped row and a hidden text.
class Stage_fixture : public test_support::Stage_test {
protected:
    void SetUp() override {
        Stage_test::SetUp();
        auto screen = Container::create();
        stage.add(screen);
        button = Container::create();
        button->name = "buy";
        button->x = 100;
        button->y = 100;
        auto backing = Shape::create();
        backing->add_rect(0, 0, 200, 60, 0x333333);
        button->add_child(backing);
        // With the mouse on, the label would take the tap itself. With it off, the tap falls
        // through to the backing, and the button still counts as reached through its text.
        label(*button, "Buy now", 20, 10)->mouse_enabled = false;
        screen->add_child(button);
        subs.push_back(button->on_tap([this](const Pointer_event&) { log += "buy "; }));

        auto close = Bitmap::create(Image::create(48, 48, false, 0xFFFFFF));
        // Set by hand because the image is made in memory; this is the name that stage.pic looks
        // for.
        close->symbol = "btn_cancel_x_big";
        close->x = 600;
        screen->add_child(close);
        subs.push_back(close->on_tap([this](const Pointer_event&) { log += "x "; }));

        auto stone = Bitmap::create(Image::create(48, 48, false, 0xFFFFFF));
        stone->symbol = "stone";
        stone->y = 700;
        screen->add_child(stone);
        label(*screen, "Under the cover", 100, 760);
        auto cover = Shape::create();
        // Spans y 690 to 890 and is added after the stone (700 to 748) and the text (760 to 800),
        // so it lies over both. It is nearly transparent, so they still count as drawn, but it
        // takes their taps.
        cover->add_rect(0, 690, 720, 200, 0, 0.1);
        screen->add_child(cover);

        auto panel = Container::create();
        panel->y = 400;
        panel->clip = Rect{0, 0, 720, 50};
        // Starts at y 60 in a panel clipped to a height of 50, so no part of it is drawn.
        label(*panel, "Clipped row", 0, 60);
        screen->add_child(panel);
        label(*screen, "Hidden", 0, 500)->visible = false;
    }
    // Returns the field so that the caller can still change it after it has joined its parent. The
    // fixed size of 150 by 40 keeps the layout independent of how the font measures.
    static std::shared_ptr<Text_field> label(Container& parent, const std::string& s, double x,
                                             double y) {
        auto t = Text_field::create();
        t->set_text(s);
        t->x = x;
        t->y = y;
        t->set_width(150);
        t->set_height(40);
        parent.add_child(t);
        return t;
    }
    std::shared_ptr<Container> button;
    std::vector<Subscription> subs;
    std::string log;
};

TEST_F(Stage_fixture, FindsWhatIsDrawnAndTapsOnlyWhatIsReached) {
    struct Case {
        const char* what;
        const Node* found;
        bool reached;
        const char* tap_log;
    };
    const Case cases[] = {
        {"exact text, reached through the backing", stage.text("Buy now"), true, "buy "},
        {"contained text", stage.text_containing("uy n"), true, "buy "},
        {"picture by symbol", stage.pic("btn_cancel_x_big"), true, "x "},
        {"node by name", stage.named("buy"), true, "buy "},
        {"text under a cover", stage.text("Under the cover"), false, ""},
        {"picture under a cover", stage.pic("stone"), false, ""},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.found, nullptr) << c.what;
        EXPECT_EQ(stage.reachable(c.found), c.reached) << c.what;
        // Emptied for each case, so the log holds only what this one tap caused.
        log.clear();
        EXPECT_EQ(stage.tap(c.found), c.reached) << c.what;
        EXPECT_EQ(log, c.tap_log) << c.what;
    }
    // Not drawn: nothing is found, and a tap on nothing taps nothing.
    for (const char* gone : {"Buy", "Clipped row", "Hidden"}) EXPECT_EQ(stage.text(gone), nullptr) << gone;
    EXPECT_EQ(stage.pic("stone_2"), nullptr);
    EXPECT_EQ(stage.named("sell"), nullptr);
    log.clear();
    EXPECT_FALSE(stage.tap_text("Hidden"));
    EXPECT_EQ(log, "");
    // The mark "# " stands before a text that is drawn but cannot be reached. Clipped and hidden
    // texts are left out altogether.
    EXPECT_EQ(stage.texts(), (std::vector<std::string>{"Buy now", "# Under the cover"}));
}

TEST_F(Stage_fixture, DragRunsAFrameAfterEachStepAndSoundsAreTaken) {
    auto frames = 0;
    std::vector<double> seen;
    subs.push_back(Frame_clock::subscribe([&] {
        ++frames;
        seen.push_back(button->y);
    }));
    subs.push_back(button->on_press([this](const Pointer_event&) {
        // The zero width of the rectangle holds x at 100, while y may move from 0 to 1000.
        start_drag(*button, Rect{100, 0, 0, 1000});
    }));
    int released_dy = 0;
    subs.push_back(Input::on_release([&](const Pointer_event& e) { released_dy = int(e.dy); }));
    stage.drag({110, 110}, {110, 150}, 4);
    // Four steps over 40 px move the pointer 10 px each. It took hold 10 px below the button's
    // top, and the drag keeps that offset, so the button goes from 100 to 110 and on to 140.
    EXPECT_EQ(seen, (std::vector<double>{110, 120, 130, 140}));
    EXPECT_EQ(button->y, 140);
    EXPECT_EQ(released_dy, 40);
    stage.step(3);
    // Four frames from the drag and three from step: neither the press nor the release runs a
    // frame of its own.
    EXPECT_EQ(frames, 7);

    Sud::ok_sound.play(Sud::vocontrol_sound_tran);
    Sud::cancel_sound.play(Sud::vocontrol_sound_tran);
    EXPECT_EQ(stage.effects(), (std::vector<std::string>{"sud_ok", "sud_cancel"}));
    // Reading the effects takes them, so a second read finds none.
    EXPECT_TRUE(stage.effects().empty());
    EXPECT_EQ(stage.music(), "");
}

}  // namespace
